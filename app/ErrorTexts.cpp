// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorTexts.h"

#include "drawing/Errors.h"

// Decides what an error says to the user. Both exception functions rethrow the pointer to sort it
// by type, so it must not be null; nullopt means show nothing, while an empty string still means a
// box.
std::string withFinalFullStop(const std::string& message)
{
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and
    // compare below ".". "Done" gains a full stop; "Done!" does not, as "!" is 33 and "." is 46.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

std::optional<std::string> messageToShow(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(e.what());
    } catch (...) {
        return std::string();
    }
}

std::optional<std::string> startupMessageToShow(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return std::nullopt;
    } catch (const Exception& e) {
        return e.Message();
    } catch (...) {
        return std::string();
    }
}
