// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One look at pennalo.exe's windows from outside, for the scenario runner:
// wine draws a program's controls inside its top-level X window, where X tools
// cannot see them, so the runner asks Windows, by class and text.
//
//   win32_probe.exe          prints the look below
//   win32_probe.exe close    asks the main window to close (WM_CLOSE)
//
// One line each, fields separated by tabs, places in device pixels on the screen:
//   window XID LEFT TOP W H CLIENT_LEFT CLIENT_TOP CLIENT_W CLIENT_H ENABLED
//   dpi DPI                      the system's density
//   zero HEIGHT                  "0" in the window's font at that density
//   monitor LEFT TOP W H         the work area of the main window's monitor
//   control NAME LEFT TOP W H FOCUSED DEFAULT TEXT   by the description's names
//   list NAME INDEX              each list's selected position
//   box XID LEFT TOP W H OWNER MODAL CAPTION TEXT BUTTONS ICON   each message box
//   dialog XID LEFT TOP W H OWNER MODAL CAPTION                  each other dialog
// OWNER is "main" for a window owned by the main window, "none" for one without
// an owner, else "other"; MODAL is 1 while the main window is disabled. XID is
// the window's X window (0 where wine gives none).
// Exits 1 when the main window is not there.

#include <windows.h>

#include "ProbeWindows.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using probe::classOf;
using probe::utf8;
using probe::zeroHeight;

std::string textOf(HWND window)
{
    return utf8(probe::textOf(window));
}

void line(std::initializer_list<std::string> fields)
{
    std::string out;
    for (const std::string& field : fields) {
        if (!out.empty())
            out += '\t';
        out += field;
    }
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
}

std::string number(long value) { return std::to_string(value); }

std::string xWindow(HWND window)
{
    // winex11 keeps the X window of each top-level window in this property.
    return number(static_cast<long>(reinterpret_cast<std::uintptr_t>(GetPropA(window, "__wine_x11_whole_window"))));
}

std::vector<std::string> rectFields(const RECT& r)
{
    return {number(r.left), number(r.top), number(r.right - r.left), number(r.bottom - r.top)};
}

HWND mainWindow = nullptr;
DWORD mainProcess = 0;
std::vector<HWND> dialogs;

BOOL CALLBACK findMain(HWND window, LPARAM)
{
    if (!mainWindow && classOf(window) == L"PennaloMainWindow") {
        mainWindow = window;
        GetWindowThreadProcessId(window, &mainProcess);
    }
    return TRUE;
}

BOOL CALLBACK findDialogs(HWND window, LPARAM)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == mainProcess && classOf(window) == L"#32770" && IsWindowVisible(window))
        dialogs.push_back(window);
    return TRUE;
}

std::string ownerOf(HWND window)
{
    HWND owner = GetWindow(window, GW_OWNER);
    return owner == mainWindow ? "main" : owner ? "other" : "none";
}

// The description's name of a control of the main window: the picture by its
// class, the labels and buttons by their texts, the lists by their order.
std::string nameOf(HWND control, int& lists)
{
    static const char* const listNames[] = {"cmbForma", "cmbColore", "cmbSpessore"};
    const std::wstring kind = classOf(control);
    const std::string text = textOf(control);
    if (kind == L"PennaloPicture")
        return "Image1";
    if (kind == L"ComboBox")
        return lists < 3 ? listNames[lists++] : "";
    if (kind == L"Static")
        return text == "Spessore:" ? "Label1" : text == "Colore:" ? "Label2" : text == "Forma:" ? "Label3" : "";
    if (kind == L"Button")
        return text == "Cancella tutto" ? "btnCancella" : text == "Salva disegno..." ? "btnSalva" : "";
    return "";
}

std::string modal() { return IsWindowEnabled(mainWindow) ? "0" : "1"; }

bool isMessageBox(HWND dialog)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (classOf(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return true;
    return false;
}

void describeBox(HWND box)
{
    std::string text, buttons;
    bool icon = false;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring kind = classOf(child);
        if (kind == L"Button") {
            if (!buttons.empty())
                buttons += ',';
            buttons += textOf(child);
        } else if (kind == L"Static") {
            if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                icon = true;
            else if (!textOf(child).empty())
                text = textOf(child);
        }
    }
    RECT r{};
    GetWindowRect(box, &r);
    const auto place = rectFields(r);
    line({"box", xWindow(box), place[0], place[1], place[2], place[3], ownerOf(box), modal(), textOf(box), text,
          buttons, icon ? "icon" : "no-icon"});
}

}  // namespace

int main(int argc, char** argv)
{
    probe::useDevicePixels();
    EnumWindows(findMain, 0);
    if (!mainWindow) {
        std::fputs("no main window\n", stderr);
        return 1;
    }
    if (argc > 1 && std::string(argv[1]) == "close")
        return PostMessageW(mainWindow, WM_CLOSE, 0, 0) ? 0 : 1;

    RECT outer{}, client{};
    GetWindowRect(mainWindow, &outer);
    GetClientRect(mainWindow, &client);
    POINT origin{0, 0};
    ClientToScreen(mainWindow, &origin);
    const auto place = rectFields(outer);
    line({"window", xWindow(mainWindow), place[0], place[1], place[2], place[3], number(origin.x),
          number(origin.y), number(client.right), number(client.bottom), IsWindowEnabled(mainWindow) ? "1" : "0"});

    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    line({"dpi", number(dpi)});
    line({"zero", number(zeroHeight(dpi))});

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(mainWindow, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const auto work = rectFields(monitor.rcWork);
        line({"monitor", work[0], work[1], work[2], work[3]});
    }

    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    HWND focus = nullptr;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(mainWindow, nullptr), &thread))
        focus = thread.hwndFocus;
    int lists = 0;
    for (HWND child = GetWindow(mainWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::string name = nameOf(child, lists);
        if (name.empty())
            continue;
        RECT r{};
        GetWindowRect(child, &r);
        const auto box = rectFields(r);
        // A list's edit field stands for the list.
        const bool focused = focus && (focus == child || GetParent(focus) == child);
        const bool isDefault = classOf(child) == L"Button" &&
                               (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        line({"control", name, box[0], box[1], box[2], box[3], focused ? "1" : "0", isDefault ? "1" : "0",
              textOf(child)});
        if (classOf(child) == L"ComboBox")
            line({"list", name, number(static_cast<long>(SendMessageW(child, CB_GETCURSEL, 0, 0)))});
    }

    EnumWindows(findDialogs, 0);
    for (HWND dialog : dialogs) {
        if (isMessageBox(dialog)) {
            describeBox(dialog);
            continue;
        }
        RECT r{};
        GetWindowRect(dialog, &r);
        const auto box = rectFields(r);
        line({"dialog", xWindow(dialog), box[0], box[1], box[2], box[3], ownerOf(dialog), modal(),
              textOf(dialog)});
    }
    return 0;
}
