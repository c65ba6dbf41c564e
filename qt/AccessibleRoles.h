// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What assistive technologies are told the main window and the picture are:
// the window a frame (QAccessible::Window), the picture a canvas, a surface
// that is drawn on. Qt would call both a plain client area ("filler" to AT-SPI).
// Names and descriptions stay the widgets' own; nothing else changes.
void installAccessibleRoles();
