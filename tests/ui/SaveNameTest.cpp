// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SaveName.h"

#include <gtest/gtest.h>

TEST(SaveName, TypedTextIsANameAPatternOrNothing)
{
    const struct {
        const char* typed;
        TypedNameUse use;
        const char* name;
    } cases[] = {
        {"prova", TypedNameUse::Name, "prova"},
        {"una prova.bmp", TypedNameUse::Name, "una prova.bmp"},
        {"sub/dentro", TypedNameUse::Name, "sub/dentro"},
        {"sub/", TypedNameUse::Name, "sub/"},
        // Trailing spaces are dropped; leading and inner ones stay.
        {"prova  ", TypedNameUse::Name, "prova"},
        {"  prova", TypedNameUse::Name, "  prova"},
        {"prova  .bmp", TypedNameUse::Name, "prova  .bmp"},
        {"sub/prova ", TypedNameUse::Name, "sub/prova"},
        {"caff\xC3\xA8 ", TypedNameUse::Name, "caff\xC3\xA8"},
        // "*" and "?" anywhere make a pattern, kept as typed.
        {"*.png", TypedNameUse::Pattern, "*.png"},
        {"*", TypedNameUse::Pattern, "*"},
        {"a?b", TypedNameUse::Pattern, "a?b"},
        {"sub/*.bmp ", TypedNameUse::Pattern, "sub/*.bmp "},
        // Nothing, or spaces only, names no file.
        {"", TypedNameUse::Refused, ""},
        {" ", TypedNameUse::Refused, ""},
        {"   ", TypedNameUse::Refused, ""},
        {"sub/   ", TypedNameUse::Refused, ""},
        {"sub\\   ", TypedNameUse::Refused, ""},
    };
    for (const auto& c : cases) {
        const TypedName read = readTypedName(c.typed);
        EXPECT_EQ(read.use, c.use) << '"' << c.typed << '"';
        EXPECT_EQ(read.name, c.name) << '"' << c.typed << '"';
    }
}
