// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FigureRows.h"

#include <algorithm>

void FigureRows::begin(std::int64_t pictureWidth, std::int64_t pictureHeight, int reach, std::int64_t top,
                       std::int64_t bottom)
{
    const std::size_t needed = static_cast<std::size_t>(pictureHeight + 2 * reach);
    if (rows_.size() < needed)
        rows_.resize(needed);
    width_ = pictureWidth;
    height_ = pictureHeight;
    reach_ = reach;
    cutFirst_ = -reach - 1;
    cutLast_ = pictureWidth + reach;
    top_ = std::max<std::int64_t>(top, -reach);
    bottom_ = std::min<std::int64_t>(bottom, pictureHeight - 1 + reach);
    // A footprint's sweep reads rows up to twice its reach beyond the figure.
    const std::int64_t from = std::max<std::int64_t>(top_ - 2 * reach, -reach);
    const std::int64_t to = std::min<std::int64_t>(bottom_ + 2 * reach, pictureHeight - 1 + reach);
    for (std::int64_t y = from; y <= to; ++y)
        at(y) = FigureRow{};
}
