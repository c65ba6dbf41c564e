// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ModalPlacement.h"

namespace {

// The innermost placement on this thread; the hook procedure is handed no object, so it finds the
// placement here.
thread_local FirstPlacement* waiting = nullptr;

bool isTopLevelDialog(HWND window)
{
    // A longer class name is cut to 15 characters and still cannot match. Child dialogs get
    // WM_INITDIALOG too, hence the style test.
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return lstrcmpW(name, L"#32770") == 0 && !(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD);
}

}  // namespace

FirstPlacement::FirstPlacement(SpareAbove above, HWND owner) : above_(above), active_(GetActiveWindow())
{
    if (!active_)
        active_ = owner;
    // Placements nest as a stack: the destructor puts the outer one back, so they must end in
    // reverse order.
    outer_ = waiting;
    waiting = this;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROCRET, returned, nullptr, GetCurrentThreadId());
}

FirstPlacement::~FirstPlacement()
{
    if (hook_)
        UnhookWindowsHookEx(hook_);
    waiting = outer_;
}

LRESULT CALLBACK FirstPlacement::returned(int code, WPARAM wParam, LPARAM lParam)
{
    FirstPlacement* placement = waiting;
    // Nested placements have a hook each, and both see the innermost placement; placed_ keeps the
    // second from moving the dialog again.
    if (code == HC_ACTION && placement && !placement->placed_) {
        const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (message->message == WM_INITDIALOG && isTopLevelDialog(message->hwnd))
            placement->place(message->hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void FirstPlacement::place(HWND dialog)
{
    // Set even when the calls below fail: that dialog stays where the system put it, and no later
    // one is moved in its stead.
    placed_ = true;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT outer{};
    if (!GetMonitorInfoW(MonitorFromWindow(active_ ? active_ : dialog, MONITOR_DEFAULTTONEAREST), &monitor)
        || !GetWindowRect(dialog, &outer))
        return;
    const RECT& work = monitor.rcWork;
    const Corner corner = placeOnMonitor({work.left, work.top, work.right - work.left, work.bottom - work.top},
                                        {outer.right - outer.left, outer.bottom - outer.top}, above_);
    SetWindowPos(dialog, nullptr, corner.left, corner.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
