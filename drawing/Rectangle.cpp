// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Rectangle.h"

#include "FigureRows.h"
#include "OnePixelRows.h"

// Classifies each row the sink asks for against the box's edges, without checking that it lies
// inside: a row beyond them would still get side columns.
template <RowSink Rows>
void rectangleRows(const Box& box, Rows& rows)
{
    const std::int64_t left = box.left, right = box.right - 1;
    const std::int64_t top = box.top, bottom = box.bottom - 1;
    // Box columns 4 to 7, the last excluded, give 4 and 6, with interior 5 to 5.
    const bool hollow = right - left >= 2;
    for (std::int64_t y = rows.top(); y <= rows.bottom(); ++y) {
        if (y == top || y == bottom || !hollow) {
            rows.setWhole(y, left, right);
        } else {
            rows.setOutline(y, left, left, right, right);
            rows.setInterior(y, left + 1, right - 1);
        }
    }
}

// Without its instantiation here, a sink's callers would not link.
template void rectangleRows(const Box&, FigureRows&);
template void rectangleRows(const Box&, OnePixelRows<false>&);
template void rectangleRows(const Box&, OnePixelRows<true>&);
