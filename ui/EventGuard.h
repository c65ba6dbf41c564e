// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <exception>
#include <functional>
#include <utility>

// No exception may unwind through a toolkit's code (Qt's event delivery, a
// Win32 window procedure), so every place where a front end hands an event to
// the program runs the program's part through guardEvent.
// An error that escapes goes to the handler the application installed, and the
// event ends there.
using EventErrorHandler = std::function<void(std::exception_ptr)>;

// Returns the handler that was installed before.
EventErrorHandler setEventErrorHandler(EventErrorHandler handler);

void reportEventError(std::exception_ptr error) noexcept;

template <class Handler>
void guardEvent(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        reportEventError(std::current_exception());
    }
}
