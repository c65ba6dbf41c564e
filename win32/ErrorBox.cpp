// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorBox.h"

#include "ApplicationWindow.h"
#include "ModalPlacement.h"
#include "TForm1.h"
#include "Text.h"
#include "app/Form1.h"
#include "app/ErrorReport.h"
#include "ui/EventGuard.h"

#include <windows.h>

#include <string>

namespace {

void showBox(const std::string& caption, const std::string& text)
{
    const std::wstring wideText = widen(text);
    const std::wstring wideCaption = widen(caption);
    // Owned by the main window, the box has no task bar entry of its own and
    // stays above the main window, which it disables. The window that holds
    // the task bar's entry takes no input meanwhile either, so the box is
    // modal for the whole program, as it is task-modal before the main window
    // exists.
    HWND owner = Form1 ? Form1->handle() : nullptr;
    HWND entry = owner && applicationWindow() ? applicationWindow()->handle() : nullptr;
    const bool disableEntry = entry && IsWindowEnabled(entry);
    if (disableEntry)
        EnableWindow(entry, FALSE);
    {
        const FirstPlacement placement(ErrorBoxPlacement, owner);
        MessageBoxW(owner, wideText.c_str(), wideCaption.c_str(),
                    MB_OK | MB_ICONSTOP | (owner ? MB_APPLMODAL : MB_TASKMODAL));
    }
    if (disableEntry)
        EnableWindow(entry, TRUE);
}

// Whoever holds the mouse capture is told to cancel its mode, so that a held
// button no longer reaches the picture once the box has closed.
void endCapture()
{
    if (HWND holder = GetCapture())
        SendMessageW(holder, WM_CANCELMODE, 0, 0);
}

}  // namespace

void installErrorBox()
{
    setErrorBoxPresenter(showBox);
    setEventErrorHandler(handleException);
}

void handleException(std::exception_ptr error)
{
    handleEventError(error, endCapture);
}
