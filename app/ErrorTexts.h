// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <exception>
#include <optional>
#include <string>

// What the error box shows for a message (UTF-8): a final "." is added when the
// message is not empty and the code of its last character is above that of ".".
// Every character outside 7-bit ASCII ends in a byte above it, so the last
// byte decides.
std::string withFinalFullStop(const std::string& message);

// What the error box says for an error caught around one event, before the
// final "." rule: nothing at all for an EAbort, the message of any other
// std::exception, and an empty text for an object of any other type.
std::optional<std::string> messageToShow(std::exception_ptr error);

// What it says for an error that escaped start-up: an Exception's message (an
// EAbort nothing); any other error object stands for an Exception with an
// empty message.
std::optional<std::string> startupMessageToShow(std::exception_ptr error);
