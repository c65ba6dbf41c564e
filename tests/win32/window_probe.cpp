// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads Pennalo's windows from outside, as the end-to-end run under wine needs
// them: wine shows a program's child windows inside its top-level X window,
// where X tools cannot see them, so the run asks Windows instead.
//
//   window_probe.exe [close|minimise]
//
// prints, one line each (texts in UTF-8, places in device pixels, the
// controls' relative to the main window's client area):
//   window LEFT TOP OUTER_W OUTER_H CLIENT_W CLIENT_H DPI MAXBOX THICKFRAME MINBOX MAXIMISED MINIMISED ENABLED
//   application ENABLED ICONIC TITLE   the window that holds the task bar's entry
//   zero HEIGHT               "0" in MS Sans Serif at the window's density
//   workarea LEFT TOP RIGHT BOTTOM   the work area of the main window's monitor
//   control CLASS LEFT TOP W H TABSTOP SELECTED TEXT   in the windows' order;
//                             SELECTED is a list's selected item, and for a
//                             button 1 when it shows the default button's frame
//   focus CLASS TEXT          the control with the keyboard focus
//   box CAPTION|TEXT|BUTTONS|ICON|OWNER   each open message box of the program;
//                             OWNER is "main" when the main window owns it
//   dialog CAPTION|LISTS|LEFT TOP W H   each other dialog of the program, with
//                             the texts its drop-down lists show, ";" between
//                             them, and its outer place on the screen
// and exits 1 when the main window is not there. "close" asks the main window
// to close (WM_CLOSE) instead, as its close box does; "minimise" sends it the
// minimise box's command (SC_MINIMIZE).

#include <windows.h>

#include "ProbeWindows.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using probe::classOf;
using probe::textOf;
using probe::utf8;
using probe::zeroHeight;

void line(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

HWND mainWindow = nullptr;
HWND applicationWindow = nullptr;
DWORD mainProcess = 0;
std::vector<HWND> dialogs;

BOOL CALLBACK topLevel(HWND window, LPARAM)
{
    if (classOf(window) == L"PennaloMainWindow" && !mainWindow) {
        mainWindow = window;
        GetWindowThreadProcessId(window, &mainProcess);
    }
    return TRUE;
}

BOOL CALLBACK programWindows(HWND window, LPARAM)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != mainProcess)
        return TRUE;
    if (classOf(window) == L"#32770" && IsWindowVisible(window))
        dialogs.push_back(window);
    else if (classOf(window) == L"PennaloApplication")
        applicationWindow = window;
    return TRUE;
}

BOOL CALLBACK listTexts(HWND window, LPARAM texts)
{
    if (classOf(window) == L"ComboBox") {
        auto& all = *reinterpret_cast<std::string*>(texts);
        if (!all.empty())
            all += ';';
        all += utf8(textOf(window));
    }
    return TRUE;
}

void describeBox(HWND box)
{
    std::string text, buttons;
    bool icon = false;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring name = classOf(child);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (name == L"Button") {
            if (!buttons.empty())
                buttons += ',';
            buttons += utf8(textOf(child));
        } else if (name == L"Static") {
            if ((style & SS_TYPEMASK) == SS_ICON)
                icon = true;
            else if (!textOf(child).empty())
                text = utf8(textOf(child));
        }
    }
    std::string out = "box ";
    for (const std::string& part : {utf8(textOf(box)), text, buttons})
        out.append(part).append("|");
    out.append(icon ? "icon" : "no-icon");
    line(out.append(GetWindow(box, GW_OWNER) == mainWindow ? "|main" : "|none"));
}

}  // namespace

int main(int argc, char** argv)
{
    probe::useDevicePixels();
    EnumWindows(topLevel, 0);
    if (!mainWindow) {
        line("no main window");
        return 1;
    }
    if (argc > 1 && std::string(argv[1]) == "close")
        return PostMessageW(mainWindow, WM_CLOSE, 0, 0) ? 0 : 1;
    if (argc > 1 && std::string(argv[1]) == "minimise")
        return PostMessageW(mainWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0) ? 0 : 1;
    RECT outer{}, client{};
    GetWindowRect(mainWindow, &outer);
    GetClientRect(mainWindow, &client);
    using DpiFunction = UINT(WINAPI*)(HWND);
    auto dpiFor = reinterpret_cast<DpiFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    // The system's density, which wine takes from the prefix's LogPixels;
    // wine answers GetDpiForWindow for another program's window with 96.
    HDC screen = GetDC(nullptr);
    const int systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const int windowDpi = dpiFor ? static_cast<int>(dpiFor(mainWindow)) : 96;
    const int dpi = windowDpi == 96 ? systemDpi : windowDpi;
    const LONG style = GetWindowLongW(mainWindow, GWL_STYLE);
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "window %ld %ld %ld %ld %ld %ld %d %d %d %d %d %d %d", outer.left, outer.top,
                  outer.right - outer.left, outer.bottom - outer.top, client.right, client.bottom, dpi,
                  (style & WS_MAXIMIZEBOX) ? 1 : 0, (style & WS_THICKFRAME) ? 1 : 0, (style & WS_MINIMIZEBOX) ? 1 : 0,
                  IsZoomed(mainWindow) ? 1 : 0, IsIconic(mainWindow) ? 1 : 0, IsWindowEnabled(mainWindow) ? 1 : 0);
    line(buffer);
    EnumWindows(programWindows, 0);
    if (applicationWindow) {
        std::snprintf(buffer, sizeof buffer, "application %d %d ", IsWindowEnabled(applicationWindow) ? 1 : 0,
                      IsIconic(applicationWindow) ? 1 : 0);
        line(std::string(buffer).append(utf8(textOf(applicationWindow))));
    }
    std::snprintf(buffer, sizeof buffer, "zero %d", zeroHeight(dpi));
    line(buffer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(mainWindow, MONITOR_DEFAULTTONEAREST), &monitor)) {
        std::snprintf(buffer, sizeof buffer, "workarea %ld %ld %ld %ld", monitor.rcWork.left, monitor.rcWork.top,
                      monitor.rcWork.right, monitor.rcWork.bottom);
        line(buffer);
    }

    for (HWND child = GetWindow(mainWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, mainWindow, reinterpret_cast<POINT*>(&r), 2);
        const std::wstring name = classOf(child);
        const LONG childStyle = GetWindowLongW(child, GWL_STYLE);
        long selected = -2;
        if (name == L"ComboBox")
            selected = static_cast<long>(SendMessageW(child, CB_GETCURSEL, 0, 0));
        else if (name == L"Button")
            selected = (childStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? 1 : 0;
        std::snprintf(buffer, sizeof buffer, " %ld %ld %ld %ld %d %ld ", r.left, r.top, r.right - r.left,
                      r.bottom - r.top, (childStyle & WS_TABSTOP) ? 1 : 0, selected);
        std::string out = "control ";
        line(out.append(utf8(name)).append(buffer).append(utf8(textOf(child))));
    }

    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(mainWindow, nullptr), &thread) && thread.hwndFocus) {
        HWND focus = thread.hwndFocus;
        // A list's edit field stands for the list.
        if (classOf(GetParent(focus)) == L"ComboBox")
            focus = GetParent(focus);
        std::string out = "focus ";
        line(out.append(utf8(classOf(focus))).append(" ").append(utf8(textOf(focus))));
    }

    for (HWND dialog : dialogs) {
        bool messageBox = false;
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (classOf(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                messageBox = true;
        if (messageBox)
            describeBox(dialog);
        else {
            std::string lists;
            EnumChildWindows(dialog, listTexts, reinterpret_cast<LPARAM>(&lists));
            RECT place{};
            GetWindowRect(dialog, &place);
            std::snprintf(buffer, sizeof buffer, "|%ld %ld %ld %ld", place.left, place.top, place.right - place.left,
                          place.bottom - place.top);
            std::string out = "dialog ";
            line(out.append(utf8(textOf(dialog))).append("|").append(lists).append(buffer));
        }
    }
    return 0;
}
