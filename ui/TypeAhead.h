// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

// The drop-down lists' keyboard rule, the same for every front end. A list is
// an edit field over its items; these functions take the field as it is and a
// key, and give the field as the key leaves it and whether the list raises its
// change event. The front end only reads its control into a ListField, calls
// one of them and writes the result back.
//
// Texts are UTF-16 and positions count UTF-16 code units, as the edit fields
// of both toolkits do.

struct ListField {
    std::u16string text;
    int selectionStart = 0;   // the highlighted part of the text
    int selectionLength = 0;  // 0: nothing is highlighted
    int caret = 0;            // at one end of the highlighted part, when there is one
    int itemIndex = -1;       // the selected item, -1 for none
    friend bool operator==(const ListField&, const ListField&) = default;
};

struct ListStep {
    ListField field;
    bool changed = false;  // the list raises its change event
    friend bool operator==(const ListStep&, const ListStep&) = default;
};

// Whether a key's text is a typed character: it begins with a character that
// is no control character. (Keys held with Ctrl, Alt or the system key type
// nothing; the front end knows its modifiers.)
bool isTypedText(std::u16string_view text);

// A typed character: the text before the highlighted part (the whole text when
// nothing is highlighted) followed by the character is looked up, ignoring
// case, as the beginning of an item, from the first item on. The first match
// becomes selected and the text is completed with the rest of that item, the
// completed part highlighted; a change is raised if the selected position
// moved. Without a match the character replaces the highlighted part (or goes
// in at the caret), no item is left selected and a change is raised.
ListStep typeText(const std::vector<std::u16string>& items, const ListField& field, std::u16string_view typed);

// Backspace removes the highlighted part, or else the character before the
// caret; no item is left selected, and a change is raised even when there was
// nothing to remove.
ListStep pressBackspace(const ListField& field);

// The arrow keys with the list closed: the selection moves by step (-1 up, +1
// down; from no item, down selects the first). The field takes the item's
// text with the caret at its end. Past either end nothing moves and nothing is
// raised.
ListStep stepSelection(const std::vector<std::u16string>& items, const ListField& field, int step);

// Any other edit of the text (Delete, cut, paste), given the field as edited:
// no item is left selected and a change is raised.
ListStep editedText(const ListField& edited);
