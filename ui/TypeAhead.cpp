// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TypeAhead.h"

#include "LetterCase.h"

#include <algorithm>

namespace {

// UTF-16 writes a character above U+FFFF as a high unit followed by a low one. The two ranges do
// not overlap, so a single unit tells which half it is.
bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Compares unit by unit; a surrogate half has no case and compares as it is.
bool startsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix)
{
    // std::equal reads as many units of text as prefix has, so a longer prefix must be turned away
    // first.
    if (prefix.size() > text.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char16_t a, char16_t b) { return a == b || lowerCase(a) == lowerCase(b); });
}

int size(const std::u16string& text)
{
    return static_cast<int>(text.size());
}

// The field with no item selected and nothing highlighted: the caret at at.
ListField editedField(std::u16string text, int at)
{
    return ListField{std::move(text), at, 0, at, -1};
}

}  // namespace

bool isTypedText(std::u16string_view text)
{
    return !text.empty() && text.front() >= 0x20 && text.front() != 0x7F;
}

ListStep typeText(const std::vector<std::u16string>& items, const ListField& field, std::u16string_view typed)
{
    const std::u16string_view text = field.text;
    // The caret plays no part in the look-up: with "ab", nothing highlighted and the caret at 1,
    // typing "c" looks up "abc", but without a match the field becomes "acb".
    std::u16string wanted(field.selectionLength > 0 ? text.substr(0, field.selectionStart) : text);
    wanted += typed;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!startsWithIgnoringCase(items[i], wanted))
            continue;
        const int index = static_cast<int>(i);
        const int typedLength = size(wanted);
        // The typed letters keep their own case: "r" against "Rosso" gives "rosso", with 4 units
        // highlighted from 1 and the caret at 5. The next letter then replaces that highlighted
        // end.
        std::u16string completed = wanted + items[i].substr(wanted.size());
        const int completedLength = size(completed);
        return {ListField{std::move(completed), typedLength, completedLength - typedLength, completedLength, index},
                index != field.itemIndex};
    }
    // With nothing highlighted from and to are both the caret, so the same three steps insert
    // instead of replacing.
    const int from = field.selectionLength > 0 ? field.selectionStart : field.caret;
    const int to = field.selectionLength > 0 ? field.selectionStart + field.selectionLength : field.caret;
    std::u16string edited(text.substr(0, from));
    edited += typed;
    edited += text.substr(to);
    return {editedField(std::move(edited), from + static_cast<int>(typed.size())), true};
}

ListStep pressBackspace(const ListField& field)
{
    std::u16string text = field.text;
    if (field.selectionLength > 0) {
        text.erase(field.selectionStart, field.selectionLength);
        return {editedField(std::move(text), field.selectionStart), true};
    }
    int from = field.caret;
    if (from > 0) {
        // from is now the index of the unit before the caret; it must still be above 0 for
        // text[from - 1] to exist.
        --from;
        // A character outside the Basic Multilingual Plane goes as a whole.
        if (from > 0 && isLowSurrogate(text[from]) && isHighSurrogate(text[from - 1]))
            --from;
        text.erase(from, field.caret - from);
    }
    return {editedField(std::move(text), from), true};
}

ListStep stepSelection(const std::vector<std::u16string>& items, const ListField& field, int step)
{
    // From no item (-1), a step of +1 gives 0, the first item, while -1 gives -2 and is refused
    // below.
    const int index = field.itemIndex + step;
    if (index < 0 || index >= static_cast<int>(items.size()) || index == field.itemIndex)
        return {field, false};
    const std::u16string& item = items[index];
    return {ListField{item, size(item), 0, size(item), index}, true};
}

ListStep editedText(const ListField& edited)
{
    ListField field = edited;
    // Even a text that equals an item in full leaves none selected; only typeText and
    // stepSelection select one.
    field.itemIndex = -1;
    return {field, true};
}
