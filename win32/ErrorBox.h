// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The error box on Windows: MessageBoxW with the stop icon and one OK button,
// owned by the main window (task-modal before there is one), modal for the
// whole program, first placed by the shared rule. What it
// implements of the shared contract (app/ErrorReport.h): the presenter that
// shows a caption and a text, and the front end's part of handling an error
// escaped from an event, which is ending the mouse capture. What it leaves to
// the shared rules: the caption (the application title), the text (the final
// "." rule), whether an error is shown at all.

#include <exception>

// Installs the presenter and the event guard's handler.
void installErrorBox();

// What the event guard hands an error to.
void handleException(std::exception_ptr error);
