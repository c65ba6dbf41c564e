// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The shared code speaks UTF-8; Windows' wide API speaks UTF-16. What it
// implements of the shared contract: the texts of the window description,
// the dialog's settings and the error box as Windows takes them, and the
// chosen file name as io/ takes it, through io/'s one conversion and its one
// rule. What it leaves out: every text itself.

#include <string>

// Throw an Exception for a text that is not valid in its encoding: the
// program's own texts always are, so only a name Windows hands over (a file
// name with a lone surrogate) can fail, and it then names no file.
std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& utf16);
