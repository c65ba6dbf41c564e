// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <exception>
#include <functional>

// The text the box shows for a message: the message with a final "." when it
// is not empty and its last character's code is above that of ".".
QString withFinalFullStop(const QString& message);

// Reports an error's message to the user through the presenter below: the
// application title as caption and the message with its final ".". Returns
// when the user has closed the box.
void reportError(const QString& message);

// The presenter the program uses: Qt's message box with the critical icon and
// one OK button, modal for the whole program, on the monitor of the active
// window. The text is shown as plain text: a path that looks like markup is
// shown as it stands.
void showQtErrorBox(const QString& caption, const QString& text);

// The function that shows the box. Tests replace it to see what would be shown.
// Returns the previous one.
using ErrorBoxPresenter = std::function<void(const QString& caption, const QString& text)>;
ErrorBoxPresenter setErrorBoxPresenter(ErrorBoxPresenter presenter);

// The application's handling of an error that escaped one event: a capture held
// by the picture ends first, then the box, unless the error is an EAbort.
void handleException(std::exception_ptr error);

// The handling of an error that escaped start-up: an Exception shows its
// message (an EAbort nothing); any other error object shows a box without text.
void showStartupError(std::exception_ptr error);
