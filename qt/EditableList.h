// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QComboBox>

#include <string>
#include <vector>

struct ListField;
struct ListStep;

// An editable drop-down list whose change event comes as the window's lists
// need it. The keys' rule is ui/TypeAhead.h's; this class reads the field,
// hands it the key and writes the result back:
//  - choosing an item in the open list, or moving the selection with the arrow
//    keys while the list is closed;
//  - typing a character: the text before the highlighted part (or the whole
//    text) plus the character is looked up, ignoring case, as the beginning of
//    an item from the first one on; a match is selected and completed with the
//    rest highlighted, and a change is raised if the position moved. A
//    character that begins no item goes into the text, leaves no item selected
//    and raises a change;
//  - Backspace, and any other edit of the text, leaves no item selected and
//    raises a change.
// Typing and Backspace work so while the list is open too, its highlight
// following the selected item; the open list's own keys (arrows, Enter,
// Escape) and clicks choose as above. Nothing else changes the selection:
// leaving the list, by any means, keeps its text and raises nothing.
// Enter does nothing here and goes nowhere else. Taking the focus, by any
// means, highlights the whole text, so typing then starts from the beginning.
class EditableList : public QComboBox {
    Q_OBJECT

public:
    explicit EditableList(QWidget* parent = nullptr);

    // The selected item's position, -1 when no item is selected.
    int ItemIndex() const { return currentIndex(); }

    // Selects an item without raising a change, as the window does at start.
    void selectQuietly(int index);

    void showPopup() override;

signals:
    void changed();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The edit field's caret and highlight.
    struct Highlight {
        int cursor;
        int start;
        int length;
    };
    Highlight highlight() const;
    void restore(const Highlight& highlight);

    bool typeInto(QKeyEvent* event);
    std::vector<std::u16string> items() const;
    ListField field() const;
    void apply(const ListStep& step);
    void raiseChange();

    bool editingHere_ = false;
};
