// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorBox.h"

#include "Text.h"
#include "app/ErrorReport.h"
#include "ui/EventGuard.h"

#include <windows.h>

#include <string>

namespace {

void showBox(const std::string& caption, const std::string& text)
{
    const std::wstring wideText = widen(text);
    const std::wstring wideCaption = widen(caption);
    MessageBoxW(nullptr, wideText.c_str(), wideCaption.c_str(), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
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
