// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// The application title, from the executable's path (UTF-8): the file name
// without its folder (folders end in "/" or "\", so a Windows path reads as
// one), cut before its first ".", every character after the first in lower
// case. A name that begins with "." gives an empty title.
std::string applicationTitle(std::string_view executablePath);

// The title the program runs with, set once at start-up: the caption of the
// error box. Empty until set.
void setApplicationTitle(std::string title);
const std::string& currentApplicationTitle();
