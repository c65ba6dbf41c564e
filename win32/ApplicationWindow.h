// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's entry in the task bar and in Alt+Tab, titled with the
// application title while the main window keeps its own caption. Windows gives
// a task bar button to every visible unowned window and none to an owned one,
// and the button shows the window's text: so the program has a window of its
// own that owns the main window, is visible but zero-size (nothing of it is
// ever seen), and stands for it: minimising the main window minimises this one
// and hides the main window; restoring this one shows the main window again;
// activating it activates the main window, or the window the main window
// has open; closing it closes the main window.

#include "Scoped.h"
#include "WindowClass.h"

#include <windows.h>

#include <string>

class ApplicationWindow {
public:
    // Made visible at (left, top), without activation, titled title (UTF-8).
    ApplicationWindow(const std::string& title, int left, int top);
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;
    ~ApplicationWindow();

    HWND handle() const { return window_; }
    // The window it stands for; it owns it.
    void setMainWindow(HWND main) { main_ = main; }
    // Minimised in the main window's place: the main window is hidden.
    void minimise(bool activate = true);

private:
    friend LRESULT CALLBACK windowProcedure<ApplicationWindow>(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void activateMain(bool foreground);

    ScopedWindow window_;
    HWND main_ = nullptr;
    bool minimised_ = false;
};

// The application window of the running program, or null before it is made.
ApplicationWindow* applicationWindow();
