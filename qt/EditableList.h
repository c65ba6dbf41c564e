// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QComboBox>

#include <string>
#include <vector>

struct ListField;
struct ListStep;

// An editable drop-down list whose change event comes as the window's lists
// need it. The keys' rule (typing completes an item, Backspace and any other
// edit leave no item selected, the arrows step the selection with the list
// closed, and which of these raise a change) is ui/TypeAhead.h's: this class
// reads its field, hands the rule the key and writes the result back.
// A choice in the open list raises a change too. Typing and Backspace work so
// while the list is open, its highlight following the selected item; the open
// list's own keys (arrows, Enter, Escape) and clicks choose as Qt's list does.
// Nothing else changes the selection: leaving the list, by any means, keeps
// its text and raises nothing. Enter does nothing here and goes nowhere else.
// Taking the focus, by any means, highlights the whole text, so typing then
// starts from the beginning.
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
