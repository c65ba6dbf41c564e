// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A drop-down list (COMBOBOX, CBS_DROPDOWN: an edit field with a list) whose
// change event comes as the window's lists need it. What it implements of the
// shared contract (ui/TypeAhead.h): the edit field read into a ListField for
// each typed character, Backspace, arrow key with the list closed and any
// other edit, the shared rule applied and the field written back, a change
// raised where the rule says; and every choice Windows reports in the open
// list (CBN_SELCHANGE: a click, the keys) raised as a change. The selection is
// read by position; the whole text highlighted whenever the focus arrives.
// What it leaves to Windows: the edit field's own editing keys and
// clipboard, the open list.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct ListField;
struct ListStep;

class EditableList {
public:
    EditableList() = default;
    EditableList(const EditableList&) = delete;
    EditableList& operator=(const EditableList&) = delete;

    void create(HWND parent, int id, const std::vector<std::string>& items);
    HWND handle() const { return combo_; }

    // The selected item's position, -1 when no item is selected.
    int ItemIndex() const;
    // Selects an item without raising a change, as the window does at start.
    void selectQuietly(int index);

    // The parent hands over the list's WM_COMMAND notifications.
    void notified(int code);

    std::function<void()> onChange;

private:
    static LRESULT CALLBACK editProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR self);
    bool keyDown(WPARAM key);
    void character(wchar_t unit);
    ListField field() const;
    void apply(const ListStep& step);

    HWND combo_ = nullptr;
    HWND edit_ = nullptr;
    HWND dropList_ = nullptr;
    std::vector<std::u16string> items_;
    wchar_t highSurrogate_ = 0;  // the first half of a character outside the basic plane
    bool editingHere_ = false;   // an edit written here, not to be taken as the user's
};
