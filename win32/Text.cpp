// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Text.h"

#include <windows.h>

// Converts text between UTF-8 and UTF-16 in two passes each way: a call without a buffer measures
// the result, then a second fills a string of that size.
std::wstring widen(const std::string& utf8)
{
    // The API rejects a source length of 0, so empty text returns early.
    if (utf8.empty())
        return {};
    // Passing the explicit length keeps a terminator out of the count: "è", two bytes, gives size
    // 1.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string narrow(const std::wstring& utf16)
{
    if (utf16.empty())
        return {};
    // Here size counts bytes, so one UTF-16 unit may need up to three.
    const int size = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), text.data(), size, nullptr,
                        nullptr);
    return text;
}
