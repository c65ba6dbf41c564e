// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the save dialog and the error box first appear on Windows. What it
// implements of the shared contract (ui/Placement.h): the monitor's work area
// and the window's outer frame, and the move before the window shows. The
// system makes both windows itself (GetSaveFileNameW, MessageBoxW), so the
// move is made from a hook on this thread's messages: once the first top-level
// dialog has answered WM_INITDIALOG it has its size and is not yet shown. What
// it leaves to the shared rule: where that is.

#include "ui/Placement.h"

#include <windows.h>

class FirstPlacement {
public:
    // The dialog goes on the monitor of the window active now (of owner when
    // none of this thread is).
    FirstPlacement(SpareAbove above, HWND owner);
    FirstPlacement(const FirstPlacement&) = delete;
    FirstPlacement& operator=(const FirstPlacement&) = delete;
    ~FirstPlacement();

private:
    static LRESULT CALLBACK returned(int code, WPARAM wParam, LPARAM lParam);
    void place(HWND dialog);

    SpareAbove above_;
    HWND active_;
    HHOOK hook_ = nullptr;
    FirstPlacement* outer_ = nullptr;  // one made while this one waits, as a box over the dialog
    bool placed_ = false;
};
