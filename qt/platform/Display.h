// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>

// Before the application object is made: Qt ends the program with an abort
// when the window system it is to use cannot be reached. This tries the
// displays of the platforms Qt will try, in Qt's order, and returns the line
// to print when none answers; nothing when one does, or when Qt will use a
// platform that needs no display (offscreen, for the tests).
std::optional<std::string> unreachableDisplay();
