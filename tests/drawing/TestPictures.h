// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/Canvas.h"
#include "drawing/Picture.h"

#include <string>
#include <vector>

// A picture filled with one colour and a canvas on it, pen and brush as given.
struct Board {
    Board(int width, int height, TColor background = clBlack) : picture(width, height), canvas(picture)
    {
        canvas.setBrushColor(background);
        canvas.fillRect(TRect{0, 0, width, height});
    }
    Picture picture;
    Canvas canvas;
};

inline bool samePixels(const Picture& a, const Picture& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// The picture as rows of characters: '.' for the background, '#' for anything else.
inline std::string ascii(const Picture& p, TColor background = clBlack)
{
    std::string out;
    for (int y = 0; y < p.Height(); ++y) {
        for (int x = 0; x < p.Width(); ++x)
            out += p.pixel(x, y) == background ? '.' : '#';
        out += '\n';
    }
    return out;
}

inline std::string rows(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += l + '\n';
    return out;
}

inline int countDifferent(const Picture& p, TColor background)
{
    int n = 0;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            n += p.pixel(x, y) != background;
    return n;
}
