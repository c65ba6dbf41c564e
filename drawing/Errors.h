// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's error classes. Every error the program reports is an Exception
// with a message; the application shows it in the error box, except EAbort.

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// Silent: caught like any other error, never shown.
class EAbort : public Exception {
public:
    explicit EAbort(const std::string& message = "Operation aborted") : Exception(message) {}
};

class EFCreateError : public Exception {
public:
    using Exception::Exception;
};

class EWriteError : public Exception {
public:
    using Exception::Exception;
};

class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// What the error box shows for a message (UTF-8): a final "." is added when the
// message is not empty and the code of its last character is above that of ".".
// Every character outside 7-bit ASCII ends in a byte above it, so the last
// byte decides.
inline std::string withFinalFullStop(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

// What the error box says for an error caught around one event, before the
// final "." rule: nothing at all for an EAbort, the message of any other
// std::exception, and an empty text for an object of any other type.
inline std::optional<std::string> messageToShow(std::exception_ptr error)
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
