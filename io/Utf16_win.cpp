// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Utf16_win.h"

#include <windows.h>

#include <limits>

// Converts text between UTF-8 and UTF-16 in two mirrored functions, each calling the Windows
// converter twice: once to measure the result, once to fill a string of that size.
std::optional<std::wstring> utf16FromUtf8(std::string_view utf8)
{
    // The converter fails on a length of zero, which would turn an empty text into nullopt.
    if (utf8.empty())
        return std::wstring();
    if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    const int length = static_cast<int>(utf8.size());
    // With an explicit length no terminator is needed or counted: the three bytes of U+20AC give
    // size 1.
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
    if (size <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, wide.data(), size) != size)
        return std::nullopt;
    return wide;
}

std::optional<std::string> utf8FromUtf16(std::wstring_view utf16)
{
    if (utf16.empty())
        return std::string();
    // The converter takes an int length, where -1 would mean null-terminated input, so larger
    // sizes must not reach the cast.
    if (utf16.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    const int length = static_cast<int>(utf16.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), length, text.data(), size, nullptr, nullptr)
        != size)
        return std::nullopt;
    return text;
}
