// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The shared code speaks UTF-8; Windows' wide API speaks UTF-16. The two meet
// here and nowhere else. What it implements of the shared contract: the
// texts of the window description, the dialog's settings and the error box
// as Windows takes them, and the chosen file name as io/ takes it. What it
// leaves out: every text itself.

#include <string>

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& utf16);
