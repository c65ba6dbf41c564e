// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Canvas.h"

// Black from (1, 1) to the far corner; row 0 and column 0 keep what they hold.
// The pen, the current position and the drawing state are left alone.
void clearPicture(Canvas& canvas);

// What the window does to a new picture: clear it, then a white pen in XOR mode.
void preparePicture(Canvas& canvas);
