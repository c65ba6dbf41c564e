// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TypeAhead.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The cases give items by their position here: Bianco is 0, Giallo 3, Blu 4. Bianco and Blu share
// their first letter, and Bianco has to stay ahead of Blu for the first-match cases.
const std::vector<std::u16string> colours{u"Bianco", u"Rosso", u"Verde", u"Giallo", u"Blu"};
const std::vector<std::u16string> widths{u"1", u"2", u"3", u"4"};
const std::vector<std::u16string> accented{u"Èlan", u"Öl"};

// Counts UTF-16 units, as the field's positions do: a character beyond 16 bits counts as two.
int length(const std::u16string& text)
{
    return static_cast<int>(text.size());
}

// The field as Tab leaves it: the whole text highlighted, the caret at its end.
ListField highlighted(const std::u16string& text, int itemIndex)
{
    return {text, 0, length(text), length(text), itemIndex};
}

// The field with part of its text highlighted.
ListField marked(const std::u16string& text, int start, int length, int caret, int itemIndex)
{
    // The caret is given apart from the highlight because it may stand at either end: at 2 for a
    // highlight of 2+4 made leftwards, at 6 for one made rightwards.
    return {text, start, length, caret, itemIndex};
}

// The field with nothing highlighted and the caret at caret.
ListField at(const std::u16string& text, int caret, int itemIndex)
{
    // An empty highlight starts at the caret, and the comparisons check that too.
    return {text, caret, 0, caret, itemIndex};
}

std::string utf8(const std::u16string& text)
{
    std::string out;
    // For messages alone: a unit outside ASCII becomes "?", so "öl" prints as "?l".
    for (char16_t unit : text)
        out += unit < 0x80 ? static_cast<char>(unit) : '?';
    return out;
}

}  // namespace

// GoogleTest finds this by the namespace of ListStep, so it has to stay outside the unnamed one;
// otherwise a failure would not print the field in this form.
void PrintTo(const ListStep& step, std::ostream* out)
{
    const ListField& f = step.field;
    *out << "\"" << utf8(f.text) << "\" highlight " << f.selectionStart << "+" << f.selectionLength << " caret "
         << f.caret << " item " << f.itemIndex << (step.changed ? " changed" : " unchanged");
}

// The text before the highlight plus the typed letter is looked up as the start of an item. From
// "bianco" with 1+5 highlighted, "l" makes "bl", which finds Blu: the text becomes "blu" with 2+1
// highlighted. Letters already typed keep their case, and the change flag follows the item, not
// the text. With no match the letter replaces the highlight or goes in at the caret, and the item
// becomes -1.
TEST(TypeAhead, TypingCompletesTheFirstItemOrEditsTheText)
{
    const struct {
        const char* name;
        const std::vector<std::u16string>& items;
        ListField field;
        std::u16string typed;
        ListStep expected;
    } cases[] = {
        {"g selects Giallo", colours, highlighted(u"Bianco", 0), u"g", {marked(u"giallo", 1, 5, 6, 3), true}},
        {"b selects Bianco, the first match, without a change", colours, highlighted(u"Bianco", 0), u"b",
         {marked(u"bianco", 1, 5, 6, 0), false}},
        {"then l selects Blu", colours, marked(u"bianco", 1, 5, 6, 0), u"l", {marked(u"blu", 2, 1, 3, 4), true}},
        {"a capital stays as typed", colours, highlighted(u"Bianco", 0), u"V", {marked(u"Verde", 1, 4, 5, 2), true}},
        {"from an empty field", colours, at(u"", 0, -1), u"r", {marked(u"rosso", 1, 4, 5, 1), true}},
        {"a whole item leaves nothing highlighted", widths, highlighted(u"1", 0), u"3", {marked(u"3", 1, 0, 1, 2), true}},
        {"highlight made leftwards", colours, marked(u"Giallo", 2, 4, 2, 3), u"a", {marked(u"Giallo", 3, 3, 6, 3), false}},
        {"no match replaces the highlight", widths, highlighted(u"1", 0), u"7", {at(u"7", 1, -1), true}},
        {"no match after a whole item", widths, at(u"3", 1, 2), u"7", {at(u"37", 2, -1), true}},
        {"nothing highlighted: the whole text is looked up", colours, at(u"Ro", 1, -1), u"s",
         {marked(u"Rosso", 3, 2, 5, 1), true}},
        {"no match goes in at the caret", colours, at(u"Rosso", 2, 1), u"x", {at(u"Roxsso", 3, -1), true}},
        {"no match inside a highlight", colours, marked(u"Verde", 1, 2, 3, 2), u"x", {at(u"Vxde", 2, -1), true}},
        {"case is ignored beyond ASCII", accented, at(u"", 0, -1), u"ö", {marked(u"öl", 1, 1, 2, 1), true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typeText(c.items, c.field, c.typed), c.expected) << c.name;
}

// A highlight is removed whole, otherwise the character before the caret. With the caret at 3
// after "a" and a character of two units, both units go and the caret lands on 1. Even where
// nothing can be removed, the item becomes -1 and a change is reported.
TEST(TypeAhead, BackspaceLeavesNoItemAndAlwaysRaisesAChange)
{
    const struct {
        const char* name;
        ListField field;
        ListField expected;
    } cases[] = {
        {"the highlighted part", marked(u"giallo", 1, 5, 6, 3), at(u"g", 1, -1)},
        {"the whole text highlighted", highlighted(u"Rosso", 1), at(u"", 0, -1)},
        {"the character before the caret", at(u"Rosso", 5, 1), at(u"Ross", 4, -1)},
        {"inside the text", at(u"Rosso", 2, 1), at(u"Rsso", 1, -1)},
        {"at the start: nothing to remove", at(u"Rosso", 0, 1), at(u"Rosso", 0, -1)},
        {"an empty field", at(u"", 0, -1), at(u"", 0, -1)},
        {"a character beyond 16 bits goes whole", at(u"a\U0001F600", 3, -1), at(u"a", 1, -1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pressBackspace(c.field), (ListStep{c.expected, true})) << c.name;
}

// The step counts from the item's position, not from the text: "giallo" at item 3 goes down to Blu
// at 4. From -1, down reaches 0. A step that would leave the list returns the field as it was,
// highlight included, without a change.
TEST(TypeAhead, ArrowsStepTheSelectionWithinTheItems)
{
    const struct {
        const char* name;
        ListField field;
        int step;
        ListStep expected;
    } cases[] = {
        {"down", highlighted(u"Bianco", 0), 1, {at(u"Rosso", 5, 1), true}},
        {"up", at(u"Rosso", 5, 1), -1, {at(u"Bianco", 6, 0), true}},
        {"down from no item selects the first", at(u"xyz", 1, -1), 1, {at(u"Bianco", 6, 0), true}},
        {"up from no item", at(u"xyz", 1, -1), -1, {at(u"xyz", 1, -1), false}},
        {"up at the first item", highlighted(u"Bianco", 0), -1, {highlighted(u"Bianco", 0), false}},
        {"down at the last item", at(u"Blu", 3, 4), 1, {at(u"Blu", 3, 4), false}},
        {"down over a typed text", marked(u"giallo", 1, 5, 6, 3), 1, {at(u"Blu", 3, 4), true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepSelection(colours, c.field, c.step), c.expected) << c.name;
}

// The text and the caret stay as the edit left them. The change is reported even when the item was
// already -1.
TEST(TypeAhead, OtherEditsLeaveNoItem)
{
    EXPECT_EQ(editedText(at(u"Verd", 4, 2)), (ListStep{at(u"Verd", 4, -1), true}));
    EXPECT_EQ(editedText(at(u"", 0, -1)), (ListStep{at(u"", 0, -1), true}));
}

// A space is typed text, but the empty text, the control characters and delete (0x7F) are not.
TEST(TypeAhead, ControlCharactersAreNotTyped)
{
    EXPECT_TRUE(isTypedText(u"a"));
    EXPECT_TRUE(isTypedText(u" "));
    EXPECT_TRUE(isTypedText(u"é"));
    EXPECT_FALSE(isTypedText(u""));
    EXPECT_FALSE(isTypedText(u"\t"));
    EXPECT_FALSE(isTypedText(u"\r"));
    EXPECT_FALSE(isTypedText(u"\x7f"));
}
