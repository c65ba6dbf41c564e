// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's error classes. Every error the program reports is an Exception
// with a message; the application shows it in the error box, except EAbort
// (the texts the box shows are app/ErrorTexts.h's).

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
