// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RowSink.h"
#include "Geometry.h"

// Hands rows, from its top() to its bottom(), the outline of a box that is not
// empty: its first and last rows whole, and between them its first and last
// columns around the interior. A box two columns wide or less has no interior
// and is whole. Defined for FigureRows and OnePixelRows, the sinks there are.
template <RowSink Rows>
void rectangleRows(const Box& box, Rows& rows);
