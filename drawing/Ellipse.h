// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FigureRows.h"
#include "Geometry.h"

// Hands rows, from its top() to its bottom(), the ellipse inscribed in a box
// that is not empty. Defined for FigureRows and OnePixelRows, the sinks there are.
template <RowSink Rows>
void ellipseRows(const Box& box, Rows& rows);
