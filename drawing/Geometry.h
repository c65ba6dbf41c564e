// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// A position on the picture, in pixels; y grows downwards.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Left and Top are inclusive, Right and Bottom exclusive.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

// The pixel block that a figure with corners (x1, y1) and (x2, y2) covers: the
// corners in any order, the larger column and row excluded. Kept in 64 bits so
// that corners at the ends of the 32-bit range need no care.
struct Box {
    std::int64_t left = 0;    // first column
    std::int64_t top = 0;     // first row
    std::int64_t right = 0;   // one past the last column
    std::int64_t bottom = 0;  // one past the last row

    std::int64_t width() const { return right - left; }
    std::int64_t height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
};

constexpr Box boxFromCorners(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    Box b;
    b.left = x1 < x2 ? x1 : x2;
    b.right = x1 < x2 ? x2 : x1;
    b.top = y1 < y2 ? y1 : y2;
    b.bottom = y1 < y2 ? y2 : y1;
    return b;
}
