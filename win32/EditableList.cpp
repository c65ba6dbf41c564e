// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditableList.h"

#include "Text.h"
#include "ui/EventGuard.h"
#include "ui/TypeAhead.h"

#include "drawing/Errors.h"

#include <commctrl.h>

namespace {

std::u16string windowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return {text.begin(), text.end()};
}

bool keyHeld(int key)
{
    return GetKeyState(key) < 0;
}

}  // namespace

void EditableList::create(HWND parent, int id, const std::vector<std::string>& items)
{
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    combo_ = CreateWindowExW(0, WC_COMBOBOXW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN,
                             0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                             nullptr);
    if (!combo_)
        throw EOutOfResources("Out of system resources");
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    GetComboBoxInfo(combo_, &parts);
    edit_ = parts.hwndItem;
    dropList_ = parts.hwndList;
    for (const std::string& item : items) {
        const std::wstring text = widen(item);
        items_.emplace_back(text.begin(), text.end());
        SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (!edit_ || !dropList_ || !SetWindowSubclass(edit_, editProcedure, 1, reinterpret_cast<DWORD_PTR>(this)))
        throw EOutOfResources("Out of system resources");
}

int EditableList::ItemIndex() const
{
    return static_cast<int>(SendMessageW(combo_, CB_GETCURSEL, 0, 0));
}

void EditableList::selectQuietly(int index)
{
    SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void EditableList::notified(int code)
{
    if (code == CBN_SELCHANGE) {
        if (onChange)
            onChange();
    } else if (code == CBN_EDITCHANGE && !editingHere_) {
        // Delete, cut, paste: the edits the edit field makes of its own.
        apply(editedText(field()));
    }
}

LRESULT CALLBACK EditableList::editProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR self)
{
    auto* list = reinterpret_cast<EditableList*>(self);
    switch (message) {
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, editProcedure, 1);
        break;
    case WM_SETFOCUS: {
        // However the focus arrives, the whole text is highlighted, so that
        // typing starts from the beginning.
        const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return result;
    }
    case WM_KEYDOWN: {
        bool taken = false;
        guardEvent([&] { taken = list->keyDown(wParam); });
        if (taken)
            return 0;
        break;
    }
    case WM_CHAR: {
        const auto unit = static_cast<wchar_t>(wParam);
        // Control characters (Enter, Escape, Tab, Ctrl+letters) are the edit
        // field's; Backspace was taken as its key went down.
        if (unit == L'\b')
            return 0;
        if (unit < 0x20 || unit == 0x7F)
            break;
        guardEvent([&] { list->character(unit); });
        return 0;
    }
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

// Backspace, and the arrow keys while the list is closed; the rest of the
// keys are the edit field's and the open list's.
bool EditableList::keyDown(WPARAM key)
{
    if (keyHeld(VK_MENU))
        return false;
    if (key == VK_BACK) {
        apply(pressBackspace(field()));
        return true;
    }
    if ((key == VK_UP || key == VK_DOWN) && !SendMessageW(combo_, CB_GETDROPPEDSTATE, 0, 0)) {
        apply(stepSelection(items_, field(), key == VK_UP ? -1 : 1));
        return true;
    }
    return false;
}

void EditableList::character(wchar_t unit)
{
    if (keyHeld(VK_CONTROL) && !keyHeld(VK_MENU))
        return;
    // A character outside the basic plane comes as two messages, one half each.
    if (IS_HIGH_SURROGATE(unit)) {
        highSurrogate_ = unit;
        return;
    }
    std::u16string typed(1, static_cast<char16_t>(unit));
    if (IS_LOW_SURROGATE(unit) && highSurrogate_)
        typed.insert(typed.begin(), static_cast<char16_t>(highSurrogate_));
    highSurrogate_ = 0;
    if (isTypedText(typed))
        apply(typeText(items_, field(), typed));
}

ListField EditableList::field() const
{
    ListField field;
    field.text = windowText(edit_);
    DWORD start = 0, end = 0;
    SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    field.selectionStart = static_cast<int>(start);
    field.selectionLength = static_cast<int>(end - start);
    // The edit field reports its highlight but not which end holds the
    // caret; with nothing highlighted, that is where the caret is.
    field.caret = static_cast<int>(end);
    field.itemIndex = ItemIndex();
    return field;
}

void EditableList::apply(const ListStep& step)
{
    const ListField& field = step.field;
    const std::wstring text(field.text.begin(), field.text.end());
    editingHere_ = true;
    if (windowText(edit_) != field.text)
        SetWindowTextW(edit_, text.c_str());
    editingHere_ = false;
    // The list's selection is the open list's; setting it there leaves the
    // edit field's text as just written, and the open list shows it.
    SendMessageW(dropList_, LB_SETCURSEL, static_cast<WPARAM>(field.itemIndex), 0);
    const int anchor = field.selectionLength == 0 ? field.caret
                       : field.caret == field.selectionStart ? field.selectionStart + field.selectionLength
                                                              : field.selectionStart;
    SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(anchor), static_cast<LPARAM>(field.caret));
    if (step.changed && onChange)
        onChange();
}
