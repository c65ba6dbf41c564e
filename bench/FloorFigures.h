// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The benchmark floors' rubber band: one-pixel white figures XORed with plain
// loops into rows of 32-bit pixels. The Qt floor and the Win32 floor both draw
// with it, so that each pays for the same pixels as the other.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace floorfigures {

enum class Figure { None, Line, Rectangle, Ellipse };

// The figure a floor is asked for on its command line ("line", "rectangle",
// "ellipse"); anything else draws none.
inline Figure figureNamed(const char* name)
{
    if (!name)
        return Figure::None;
    return std::strcmp(name, "line") == 0        ? Figure::Line
           : std::strcmp(name, "rectangle") == 0 ? Figure::Rectangle
           : std::strcmp(name, "ellipse") == 0   ? Figure::Ellipse
                                                 : Figure::None;
}

// `height` rows of `width` pixels, `stride` pixels from one row to the next.
struct Pixels {
    std::uint32_t* first;
    int width, height, stride;

    void xorPixel(int x, int y) const
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            first[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x)] ^=
                0xFFFFFFu;
    }
};

// The ellipse in the box, row by row: each half of a row XORs the columns from
// its own edge to where the next row nearer the middle begins, so that the
// outline is closed and no pixel is XORed twice.
inline void xorEllipse(const Pixels& pixels, int left, int top, int right, int bottom)
{
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double a = (right - left) / 2.0 + 0.5, b = (bottom - top) / 2.0 + 0.5;
    auto half = [&](int y) {
        const double d = (y - cy) / b;
        return d * d >= 1 ? -1.0 : a * std::sqrt(1 - d * d);
    };
    for (int y = top; y <= bottom; ++y) {
        const double h = half(y);
        const double nearer = y < cy ? half(y + 1) : y > cy ? half(y - 1) : h;
        const int outer = static_cast<int>(cx - h + 0.5), inner = static_cast<int>(cx - nearer + 0.5);
        const int from = std::max(outer, left), to = std::max({inner - 1, from, left});
        const int mirror = left + right;
        for (int x = from; x <= to && x <= mirror - x; ++x) {
            pixels.xorPixel(x, y);
            if (mirror - x != x)
                pixels.xorPixel(mirror - x, y);
        }
    }
}

// A one-pixel line without its end point, or a rectangle's or an ellipse's
// outline in the box with its larger column and row left out, from
// (fromX, fromY) to (toX, toY).
inline void xorFigure(const Pixels& pixels, Figure figure, int fromX, int fromY, int toX, int toY)
{
    if (figure == Figure::Line) {
        int x = fromX, y = fromY;
        const int dx = std::abs(toX - x), dy = -std::abs(toY - y);
        const int sx = x < toX ? 1 : -1, sy = y < toY ? 1 : -1;
        int error = dx + dy;
        while (x != toX || y != toY) {
            pixels.xorPixel(x, y);
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += sx;
            }
            if (twice <= dx) {
                error += dx;
                y += sy;
            }
        }
        return;
    }
    const int left = std::min(fromX, toX), right = std::max(fromX, toX) - 1;
    const int top = std::min(fromY, toY), bottom = std::max(fromY, toY) - 1;
    if (figure == Figure::None || right < left || bottom < top)
        return;
    if (figure == Figure::Ellipse) {
        xorEllipse(pixels, left, top, right, bottom);
        return;
    }
    for (int x = left; x <= right; ++x) {
        pixels.xorPixel(x, top);
        if (bottom != top)
            pixels.xorPixel(x, bottom);
    }
    for (int y = top + 1; y < bottom; ++y) {
        pixels.xorPixel(left, y);
        if (right != left)
            pixels.xorPixel(right, y);
    }
}

}  // namespace floorfigures
