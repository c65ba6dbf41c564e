// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's texts are UTF-8; Windows' wide calls take UTF-16. Every text
// crosses here, file names and window texts alike, with one rule: a text
// that is not valid in its encoding (a broken UTF-8 sequence, a lone
// surrogate) converts to nothing, so that no name ever stands for another
// with a replacement character in it.

#include <optional>
#include <string>
#include <string_view>

std::optional<std::wstring> utf16FromUtf8(std::string_view utf8);
std::optional<std::string> utf8FromUtf16(std::wstring_view utf16);
