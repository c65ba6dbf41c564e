// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EventGuard.h"

#include <cstdio>

namespace {
EventErrorHandler& installedHandler()
{
    static EventErrorHandler handler;
    return handler;
}
}

EventErrorHandler setEventErrorHandler(EventErrorHandler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}

void reportEventError(std::exception_ptr error) noexcept
{
    // The handler shows a box; should that fail too, the event still must not
    // take the error into the toolkit.
    try {
        if (installedHandler()) {
            installedHandler()(error);
            return;
        }
        std::fputs("Pennalo: an error escaped an event and no handler is installed\n", stderr);
    } catch (...) {
        std::fputs("Pennalo: the error handler failed\n", stderr);
    }
}
