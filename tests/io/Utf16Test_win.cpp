// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "io/Utf16_win.h"

#include <gtest/gtest.h>

#include <string>

// Converts texts between UTF-8 and UTF-16 and checks that broken ones are refused. The first table
// is run in both directions from the same rows, so either function's result must be the other's
// input. The two later tables each feed one direction, as a broken text has no counterpart to
// compare with.
TEST(Utf16, ConvertsValidTextsBothWaysAndRefusesBrokenOnes)
{
    const struct {
        const char* name;
        std::string utf8;
        std::wstring utf16;
        bool valid;
    } cases[] = {
        {"nothing", "", L"", true},
        {"ASCII", "img\\prova.bmp", L"img\\prova.bmp", true},
        {"beyond the code page", "Perch\xC3\xA9-\xE2\x82\xAC-\xCE\xA9", L"Perch\u00E9-\u20AC-\u03A9", true},
        {"beyond the basic plane, a surrogate pair", "\xF0\x9F\x96\x8C", std::wstring{wchar_t(0xD83D), wchar_t(0xDD8C)},
         true},
        {"a NUL inside", std::string("a\0b", 3), std::wstring(L"a\0b", 3), true},
    };
    for (const auto& c : cases) {
        // An empty result never equals a text, so the "nothing" row demands an empty string, not a
        // refusal.
        EXPECT_EQ(utf16FromUtf8(c.utf8), c.utf16) << c.name;
        EXPECT_EQ(utf8FromUtf16(c.utf16), c.utf8) << c.name;
    }

    // The overlong slash C0 AF would decode to 2F, and ED A0 80 to the surrogate D800.
    const struct {
        const char* name;
        std::string utf8;
    } brokenUtf8[] = {
        {"a lead byte without its follower", "abc\xC3"},
        {"an overlong slash", "\xC0\xAF"},
        {"an encoded surrogate", "\xED\xA0\x80"},
        {"a stray follower", "a\x80z"},
    };
    for (const auto& c : brokenUtf8)
        EXPECT_EQ(utf16FromUtf8(c.utf8), std::nullopt) << c.name;

    const struct {
        const char* name;
        std::wstring utf16;
    } brokenUtf16[] = {
        {"a lone high surrogate", std::wstring{L'a', wchar_t(0xD800)}},
        {"a lone low surrogate", std::wstring{wchar_t(0xDC00), L'z'}},
        {"a pair the wrong way round", std::wstring{wchar_t(0xDC00), wchar_t(0xD800)}},
    };
    for (const auto& c : brokenUtf16)
        EXPECT_EQ(utf8FromUtf16(c.utf16), std::nullopt) << c.name;
}
