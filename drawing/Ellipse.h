// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Geometry.h"
#include "RowSink.h"

#include <cstdint>

class FigureRows;

// Hands rows, from its top() to its bottom(), the ellipse inscribed in a box
// that is not empty. Defined for FigureRows and OnePixelRows, the sinks there are.
template <RowSink Rows>
void ellipseRows(const Box& box, Rows& rows);

// The two ways the rows are worked out: stepped from row to row by additions
// in 64 bits, for a box whose sides are both below steppedLimit, and exact in
// 128 bits, for any box. ellipseRows steps wherever it can; both give the same
// rows, and ellipseRowsBy lets a test compare them on boxes either could take.
enum class EllipseEngine { stepped, exact };
constexpr std::int64_t steppedLimit = std::int64_t{1} << 15;
template <EllipseEngine Engine>
void ellipseRowsBy(const Box& box, FigureRows& rows);
