// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// Lower case without the C library's locale: the same answer on every system
// and under every locale, for the alphabets a program or file name is likely
// to be written in. Covered: ASCII, Latin-1, Latin Extended-A, the regular
// runs of Latin Extended-B, Latin Extended Additional, Greek, Cyrillic and
// Armenian (their simple one-to-one mappings). Every other character, and
// every character that has no lower-case form, is returned as it is.
char32_t lowerCase(char32_t c);

// The text with every character lowered, from the first one on (UTF-8 in and
// out). A byte that does not begin a valid UTF-8 sequence is kept as it is.
std::string lowerCaseUtf8(std::string_view text);

// The length in bytes of the UTF-8 character that text begins with: 1 for a
// byte that does not begin a valid sequence, 0 for an empty text.
std::size_t firstCharacterLength(std::string_view text);
