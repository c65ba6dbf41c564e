// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Canvas.h"
#include "Geometry.h"

#include <functional>

// The two-press rubber band. A first press fixes the anchor; every movement then
// XOR-draws the figure at its previous extent (which erases it) and at the new
// one; the next press leaves the figure as the last movement drew it.
class FigureDrawing {
public:
    // Answers the shape list's ItemIndex: 0 line, 1 ellipse, 2 rectangle,
    // anything else no figure. Asked anew at each test of a movement.
    using ShapeIndex = std::function<int()>;

    void press(Canvas& canvas, std::int32_t x, std::int32_t y);
    void move(Canvas& canvas, const ShapeIndex& shape, std::int32_t x, std::int32_t y);

    bool primoClic = true;  // no figure in progress; the next press begins one
    Point inizio;           // the anchor of the current or last figure
    Point ultimo;           // the extent at which the figure was last drawn
};

// The program's one drawing state; tests make instances of their own.
extern FigureDrawing figureDrawing;
