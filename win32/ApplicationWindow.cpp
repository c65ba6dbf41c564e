// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ApplicationWindow.h"

#include "Text.h"
#include "drawing/Errors.h"

namespace {

constexpr wchar_t ClassName[] = L"PennaloApplication";
// Posted to itself on activation, so that the main window is activated once
// the system has finished activating this one.
constexpr UINT ActivateMain = WM_APP + 1;

ApplicationWindow* current = nullptr;

}  // namespace

ApplicationWindow* applicationWindow()
{
    return current;
}

ApplicationWindow::ApplicationWindow(const std::string& title, int left, int top)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    registerClassOnce(instance, ClassName, windowProcedure<ApplicationWindow>, setProgramIcon);
    // Zero-size at the main window's corner: where a system gives such a
    // window a pixel of its own (wine maps it as 1 x 1, and maps no window
    // outside the screen), the main window, which stays above the window that
    // owns it, covers that pixel. The system menu and the minimise box give
    // the task bar's menu its entries.
    // It is made a pixel beside that place and moved there once shown, so
    // that the last change asked of the window system moves it: wine (10)
    // waits for the X server to confirm each change it asks for, showing
    // raises a window already on top, which the server confirms with
    // nothing, and until a later change is confirmed wine takes no state
    // from the window manager: restored from the task bar, the window would
    // stay minimised.
    const std::wstring caption = widen(title);
    // The window procedure hands the window to window_ at WM_NCCREATE.
    CreateWindowExW(WS_EX_APPWINDOW, ClassName, caption.c_str(), WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, left + 1,
                    top, 0, 0, nullptr, nullptr, instance, this);
    if (!window_)
        throw EOutOfResources("Out of system resources");
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    current = this;
}

ApplicationWindow::~ApplicationWindow()
{
    if (current == this)
        current = nullptr;
}

void ApplicationWindow::minimise(bool activate)
{
    ShowWindow(window_, activate ? SW_MINIMIZE : SW_SHOWMINNOACTIVE);
}

// The main window, or the dialog it has open, takes the activation.
void ApplicationWindow::activateMain(bool foreground)
{
    if (!main_ || !IsWindowVisible(main_) || IsIconic(window_))
        return;
    HWND target = GetLastActivePopup(main_);
    if (!target || !IsWindowVisible(target))
        target = main_;
    if (foreground)
        SetForegroundWindow(target);
    else
        SetActiveWindow(target);
}

LRESULT ApplicationWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        // Minimised, the main window goes with it (an owned window has no
        // place of its own in the task bar); restored, it comes back as it
        // was, maximised or not, and is then activated. (SW_SHOWNA: Windows
        // may put the start-up show state in place of a first SW_SHOW.)
        if (wParam == SIZE_MINIMIZED) {
            minimised_ = true;
            if (main_)
                ShowWindow(main_, SW_HIDE);
        } else if (minimised_ && wParam == SIZE_RESTORED) {
            minimised_ = false;
            if (main_) {
                ShowWindow(main_, SW_SHOWNA);
                PostMessageW(window_, ActivateMain, 0, 0);
            }
        }
        return 0;
    case WM_ACTIVATE:
        // At once, so that the keyboard's focus is the main window's when the
        // activation ends (the window system asks for it then).
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            activateMain(false);
        return 0;
    case ActivateMain:
        activateMain(true);
        return 0;
    case WM_CLOSE:
        // From the task bar's menu: as the main window's close box, unless a
        // dialog of the main window is open.
        if (main_ && IsWindowEnabled(main_))
            PostMessageW(main_, WM_CLOSE, 0, 0);
        return 0;
    case WM_NCDESTROY:
        window_.forget();
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}
