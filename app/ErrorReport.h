// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <exception>
#include <functional>
#include <string>

// The error box as the application uses it: the application title as caption
// and the message with its final ".". Each front end installs the presenter
// that shows its toolkit's box (the stop icon, one OK button, modal for the
// whole program); tests install one that records what would be shown. Without
// one, the box's caption and text go to the standard error stream.
using ErrorBoxPresenter = std::function<void(const std::string& caption, const std::string& text)>;

// Returns the previous one.
ErrorBoxPresenter setErrorBoxPresenter(ErrorBoxPresenter presenter);

// Shows the box for a message (UTF-8) and returns when the user has closed it.
void reportError(const std::string& message);

// The application's handling of an error that escaped one event: a mouse
// capture ends first (endCapture is the front end's), then the box, unless the
// error is an EAbort.
void handleEventError(std::exception_ptr error, const std::function<void()>& endCapture);

// The handling of an error that escaped start-up: an Exception shows its
// message (an EAbort nothing); any other error object shows a box without text.
void showStartupError(std::exception_ptr error);
