// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PenTables.h"

#include <array>

namespace {
// Turns list positions into pen settings by indexing fixed tables; the apply functions act only on
// a lookup that succeeds, so the order of entries here must follow the lists.
constexpr std::array<TColor, 5> colours = {clWhite, clRed, clGreen, clYellow, clBlue};
constexpr std::array<int, 4> widths = {1, 2, 3, 4};
}

std::optional<TColor> penColorAt(int itemIndex)
{
    if (itemIndex < 0 || itemIndex >= static_cast<int>(colours.size()))
        return std::nullopt;
    return colours[itemIndex];
}

std::optional<int> penWidthAt(int itemIndex)
{
    // Position 3 gives width 4; positions 4 and -1 give nullopt.
    if (itemIndex < 0 || itemIndex >= static_cast<int>(widths.size()))
        return std::nullopt;
    return widths[itemIndex];
}

void applyPenColor(Canvas& canvas, int itemIndex)
{
    if (auto colour = penColorAt(itemIndex))
        canvas.setPenColor(*colour);
}

void applyPenWidth(Canvas& canvas, int itemIndex)
{
    if (auto width = penWidthAt(itemIndex))
        canvas.setPenWidth(*width);
}
