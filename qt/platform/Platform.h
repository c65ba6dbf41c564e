// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Picks Qt's display platform before the application object is made. Under a
// Wayland session (WAYLAND_DISPLAY set) the program runs on Qt's Wayland
// platform, falling back to X11 when the compositor cannot be reached; Qt's own
// default would always take X11 (through XWayland). A platform named by the
// user in QT_QPA_PLATFORM is left as it is.
void chooseDisplayPlatform();
