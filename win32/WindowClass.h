// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/Errors.h"
#include "ui/EventGuard.h"

#include <windows.h>

// The program's window classes: each is registered on its first window, and
// each window's messages go to the object that made it.

// Registers the class NAME of INSTANCE unless it is there already. DESCRIBE
// fills in what the class has beyond its name, module, procedure and arrow
// cursor (it runs only when the class is registered, so that what it loads is
// loaded once). Throws EOutOfResources when the class cannot be registered.
template <class Describe>
void registerClassOnce(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, Describe&& describe)
{
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, name, &existing))
        return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    describe(windowClass);
    if (!RegisterClassExW(&windowClass))
        throw EOutOfResources("Out of system resources");
}

// The program's icon, large and small, for the task bar and Alt+Tab.
inline void setProgramIcon(WNDCLASSEXW& windowClass)
{
    windowClass.hIcon = LoadIconW(windowClass.hInstance, L"MAINICON");
    windowClass.hIconSm =
        static_cast<HICON>(LoadImageW(windowClass.hInstance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
}

// The window procedure of WINDOW's class: the object passed to CreateWindowExW
// takes the window's handle at WM_NCCREATE and is kept in GWLP_USERDATA; each
// message then goes to its handle(message, wParam, lParam), guarded (an error
// that escapes is reported and the message answered with 0). Messages before
// WM_NCCREATE, and after the object has cleared GWLP_USERDATA, go to
// DefWindowProcW. WINDOW makes this a friend.
template <class Window>
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    guardEvent([&] { result = self->handle(message, wParam, lParam); });
    return result;
}
