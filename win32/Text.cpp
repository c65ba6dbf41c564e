// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Text.h"

#include "drawing/Errors.h"
#include "io/Utf16_win.h"

std::wstring widen(const std::string& utf8)
{
    std::optional<std::wstring> wide = utf16FromUtf8(utf8);
    if (!wide)
        throw Exception("The text is not valid UTF-8");
    return std::move(*wide);
}

std::string narrow(const std::wstring& utf16)
{
    std::optional<std::string> text = utf8FromUtf16(utf16);
    if (!text)
        throw Exception("The name is not valid Unicode text");
    return std::move(*text);
}
