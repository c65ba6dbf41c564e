// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's entry on Windows. What it implements of the shared contract:
// start-up in its order (the application title from the executable's path,
// the window that holds the task bar's entry under that title,
// the main window published in Form1 and then constructed, shown as the
// system's start-up show state asks), the event loop until the quit request,
// the error of start-up shown in the box, exit status 0 on every path. What it
// leaves to the shared rules: the title rule, Form1's publishing, the error
// texts; and to Windows: the queue, the common controls' classes.

#include "ApplicationWindow.h"
#include "ErrorBox.h"
#include "TForm1.h"
#include "app/ErrorReport.h"
#include "app/Form1.h"
#include "app/Title.h"
#include "io/Utf16_win.h"
#include "ui/WindowDescription.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace {

std::wstring executablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The show state the program was started with: the one its starter put in
// STARTUPINFO, or the entry's own when it put none there.
// The executable's file name in UTF-8, which the title is made from; one
// that is not valid UTF-16 gives an empty title, and a folder's name never
// matters.
std::string executableName()
{
    const std::wstring path = executablePath();
    const std::size_t folder = path.find_last_of(L"\\/");
    const std::wstring name = folder == std::wstring::npos ? path : path.substr(folder + 1);
    return utf8FromUtf16(name).value_or(std::string());
}

int startupShowCommand(int entryShowCommand)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : entryShowCommand;
}

int runPennalo(int showCommand)
{
    try {
        const WindowDescription& description = mainWindowDescription();
        ApplicationWindow application(currentApplicationTitle(), description.left, description.top);
        MainWindow window = publishMainWindow();
        window->showAtStart(showCommand);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            // Tab, Shift+Tab and Enter move and press as in a dialog.
            if (Form1 && Form1->handle() && Form1->dialogMessage(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    } catch (...) {
        showStartupError(std::current_exception());
    }
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    try {
        // The controls of Common Controls 6, as the manifest asks for.
        INITCOMMONCONTROLSEX classes{};
        classes.dwSize = sizeof classes;
        classes.dwICC = ICC_STANDARD_CLASSES;
        InitCommonControlsEx(&classes);
        setApplicationTitle(applicationTitle(executableName()));
        installErrorBox();
        return runPennalo(startupShowCommand(showCommand));
    } catch (...) {
        // Only the title's memory can fail here, before there is a box to show.
    }
    return 0;
}
