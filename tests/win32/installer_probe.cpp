// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads and presses the installer's pages from outside, as its test under
// wine needs them: wine draws a program's controls inside its top-level X
// window, where X tools cannot see them, so the test asks Windows instead.
//
//   installer_probe.exe list          each visible top-level window, then its
//                                     visible controls:
//                                       window TITLE
//                                       control CLASS ENABLED TEXT
//   installer_probe.exe click TEXT    clicks the visible, enabled button (or
//                                     check box) of that text, '&' left out
//
// Texts are in UTF-8. click exits 1 when no such button is there.

#include <windows.h>

#include "ProbeWindows.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using probe::classOf;
using probe::textOf;
using probe::utf8;

std::wstring wide(const std::string& text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

std::wstring withoutAmpersands(std::wstring text)
{
    std::erase(text, L'&');
    return text;
}

std::vector<HWND> topLevelWindows()
{
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            if (IsWindowVisible(window))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<HWND> controlsOf(HWND parent)
{
    std::vector<HWND> controls;
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM list) -> BOOL {
            if (IsWindowVisible(window))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&controls));
    return controls;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "list";
    if (command == "list") {
        for (HWND window : topLevelWindows()) {
            std::printf("window %s\n", utf8(textOf(window)).c_str());
            for (HWND control : controlsOf(window))
                std::printf("control %s %d %s\n", utf8(classOf(control)).c_str(), IsWindowEnabled(control) ? 1 : 0,
                            utf8(textOf(control)).c_str());
        }
        return 0;
    }
    if (command == "click" && argc > 2) {
        const std::wstring wanted = withoutAmpersands(wide(argv[2]));
        for (HWND window : topLevelWindows())
            for (HWND control : controlsOf(window))
                if (IsWindowEnabled(control) && _wcsicmp(classOf(control).c_str(), L"Button") == 0
                    && withoutAmpersands(textOf(control)) == wanted) {
                    // Posted, so that a button whose click opens a modal
                    // window does not hold the probe.
                    PostMessageW(control, BM_CLICK, 0, 0);
                    return 0;
                }
        std::fprintf(stderr, "installer_probe: no button \"%s\"\n", argv[2]);
        return 1;
    }
    std::fprintf(stderr, "usage: installer_probe.exe list | click TEXT\n");
    return 2;
}
