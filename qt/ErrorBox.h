// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ErrorReport.h"

#include <exception>
#include <string>

// The error box of the Qt front end, the presenter app/ErrorReport.h uses
// (installed from the start): Qt's message box with the critical icon and one
// OK button, modal for the whole program, on the monitor of the active window.
// The text is shown as plain text: a path that looks like markup is shown as
// it stands. The caption is the application title as the rule gives it, an
// empty one included (useApplicationTitle keeps Qt from showing another name).
void showQtErrorBox(const std::string& caption, const std::string& text);

// The application's handling of an error that escaped one event
// (handleEventError with the picture's capture and Qt's mouse grab as the
// capture to end).
void handleException(std::exception_ptr error);
