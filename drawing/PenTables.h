// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Canvas.h"
#include "Colour.h"

#include <optional>

// The colour list's and the thickness list's positions, mapped to the pen.
std::optional<TColor> penColorAt(int itemIndex);
std::optional<int> penWidthAt(int itemIndex);

// Set the pen from a list position; a position outside the table leaves it as it is.
void applyPenColor(Canvas& canvas, int itemIndex);
void applyPenWidth(Canvas& canvas, int itemIndex);
