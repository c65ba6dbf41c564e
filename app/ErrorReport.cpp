// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorReport.h"

#include "ErrorTexts.h"
#include "Title.h"

#include <cstdio>
#include <optional>
#include <utility>

namespace {

// Sends error messages to an installed presenter, or to standard error while there is none. The
// event and start-up handlers differ in how they turn an exception into a message, then share
// reportError, which completes the text and adds the title. The presenter is one process-wide
// object, empty at first.
ErrorBoxPresenter& presenter()
{
    static ErrorBoxPresenter installed;
    return installed;
}

}  // namespace

ErrorBoxPresenter setErrorBoxPresenter(ErrorBoxPresenter replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}

void reportError(const std::string& message)
{
    const std::string text = withFinalFullStop(message);
    if (presenter()) {
        presenter()(currentApplicationTitle(), text);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", currentApplicationTitle().c_str(), text.c_str());
}

void handleEventError(std::exception_ptr error, const std::function<void()>& endCapture)
{
    // An empty endCapture is allowed. The call precedes the message check, so capture ends even
    // for an EAbort.
    if (endCapture)
        endCapture();
    if (const std::optional<std::string> message = messageToShow(error))
        reportError(*message);
}

void showStartupError(std::exception_ptr error)
{
    if (const std::optional<std::string> message = startupMessageToShow(error))
        reportError(*message);
}
