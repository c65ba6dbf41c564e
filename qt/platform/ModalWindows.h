// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// The save dialog and the error box are modal for the whole program: while one
// is open, no other window of the program takes input.

// True while a modal window of the program is open.
bool modalWindowOpen();

// Keeps a modal window above the main window, where Qt does not do it by
// itself: on Wayland it is given the main window as its parent, which Qt sends
// as the toplevel's parent. Where it is placed does not change. Call it before
// the window is shown.
void keepAboveMainWindow(QWidget& modal);

// While the modal window is open it keeps the keyboard: when the main window
// it blocks is activated all the same (a click on it, under some window
// managers), the activation and the focus go back to the modal window, so that
// typing goes on where it was. Call it before the window is shown.
void keepKeyboard(QWidget& modal);
