// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The shared code speaks UTF-8; Windows' wide API speaks UTF-16. The two meet
// here and nowhere else.

#include <string>

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& utf16);
