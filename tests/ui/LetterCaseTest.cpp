// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/LetterCase.h"

#include <gtest/gtest.h>

// The comparison is by bytes, and lowering may change the length: "İ" takes two bytes and becomes
// the one-byte "i", and "ẞ" shrinks from three bytes to two. Malformed bytes are copied as they
// are, and lowering resumes right after them: in "\xE2\x82Z" the cut sequence stays and Z still
// becomes z.
TEST(LetterCase, LowersEachAlphabetAndKeepsTheRest)
{
    const struct {
        const char* name;
        const char* text;
        const char* lowered;
    } cases[] = {
        {"ascii", "ABC xyz 09_-.", "abc xyz 09_-."},
        {"latin1", "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ", "àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ"},
        {"latin1 signs and small letters stay", "×÷ßÿ", "×÷ßÿ"},
        {"latin extended a, even capitals", "ĀĂĄĆĈĊČĎĐĒĜĞĠĢĤĦĨĪĬĮĲĴĶ", "āăąćĉċčďđēĝğġģĥħĩīĭįĳĵķ"},
        {"latin extended a, odd capitals", "ĹĻĽĿŁŃŅŇ", "ĺļľŀłńņň"},
        {"latin extended a, second even run", "ŊŌŎŐŒŔŖŘŚŜŞŠŢŤŦŨŪŬŮŰŲŴŶ", "ŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷ"},
        {"latin extended a, the odd ones", "İŸŹŻŽıĸŉſ", "iÿźżžıĸŉſ"},
        {"latin extended b", "ǄǅǇǈǊǋǍǏǑǓǕǗǙǛǞǠǱǲǴǸȘȚȨȲɆɎ", "ǆǆǉǉǌǌǎǐǒǔǖǘǚǜǟǡǳǳǵǹșțȩȳɇɏ"},
        {"latin extended additional", "ḀḂẞẠẾỲỸ", "ḁḃßạếỳỹ"},
        {"greek", "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ", "αβγδεζηθικλμνξοπρστυφχψω"},
        {"greek with accents", "ΆΈΉΊΌΎΏΪΫϘϢ", "άέήίόύώϊϋϙϣ"},
        {"cyrillic", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "абвгдежзийклмнопрстуфхцчшщъыьэюя"},
        {"cyrillic extensions", "ЀЁЂЃЄЅІЇЈЉЊЋЌЍЎЏѠҊҐӀӁӐԮ", "ѐёђѓєѕіїјљњћќѝўџѡҋґӏӂӑԯ"},
        {"armenian", "ԱԲՖ", "աբֆ"},
        {"no case", "日本語 ☺ 😀 ١٢", "日本語 ☺ 😀 ١٢"},
        {"bytes that are no UTF-8 stay", "A\xC3(B\xFF\xE2\x82Z\xC0\xAF", "a\xC3(b\xFF\xE2\x82z\xC0\xAF"},
    };
    // EXPECT_EQ lets the loop go on after a failure, so one run reports every failing row by name.
    for (const auto& c : cases)
        EXPECT_EQ(lowerCaseUtf8(c.text), c.lowered) << c.name;
}

// Only the empty text gives 0. A byte that begins no complete sequence counts as one character, so
// "\xE6\x97", which lacks its third byte, gives 1 and not 2.
TEST(LetterCase, FirstCharacterLengthCountsBytes)
{
    EXPECT_EQ(firstCharacterLength(""), 0u);
    EXPECT_EQ(firstCharacterLength("a"), 1u);
    EXPECT_EQ(firstCharacterLength("Èl"), 2u);
    EXPECT_EQ(firstCharacterLength("日本"), 3u);
    EXPECT_EQ(firstCharacterLength("😀x"), 4u);
    EXPECT_EQ(firstCharacterLength("\xFFx"), 1u);
    EXPECT_EQ(firstCharacterLength("\xE6\x97"), 1u) << "a sequence cut short";
}
