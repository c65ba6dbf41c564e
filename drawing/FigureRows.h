// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RowSink.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Pixels first to last of one row, both included. The empty run lies beyond
// both sides of any other, so that widening it by a pen's footprint still adds
// nothing to a union of runs.
struct PixelRun {
    static constexpr std::int32_t none = std::int32_t{1} << 28;
    std::int32_t first = none;
    std::int32_t last = -none;

    bool empty() const { return first > last; }
};

// One row of a figure as a one-pixel pen draws it: the outline's left and right
// runs (the same run where the row is one piece across) and, between them, the
// interior that the brush fills.
struct FigureRow {
    PixelRun left;
    PixelRun right;
    PixelRun interior{0, -1};
};

// The rows of one figure, as every figure describes its pixels, kept for a pen
// to write: a wide pen sweeps its footprint along an ellipse's rows (a one-pixel
// pen writes them as they come, through OnePixelRows; a wide rectangle's band
// follows from its box, and a line's rows come one after another from its walk,
// so neither needs a store), and the changed region reads a figure's rows. The
// store covers the picture's rows and `margin` rows beyond each side, as far as
// a footprint reaches into the picture from; runs are cut a column beyond that,
// so 32 bits hold them and the sweep needs no cut of its own.
class FigureRows {
public:
    // Starts a figure whose rows are top to bottom, cut to the store, all
    // empty, and whose runs lie within columns left to right, where known.
    void begin(std::int64_t pictureWidth, std::int64_t pictureHeight, int margin, std::int64_t top,
               std::int64_t bottom, std::int64_t left = INT64_MIN, std::int64_t right = INT64_MAX);

    std::int64_t top() const { return top_; }
    std::int64_t bottom() const { return bottom_; }
    int margin() const { return margin_; }
    std::int64_t width() const { return width_; }
    std::int64_t height() const { return height_; }
    const FigureRow& operator[](std::int64_t y) const { return rows_[static_cast<std::size_t>(y + margin_)]; }

    // A row in one piece across, or as two outline runs with the interior between.
    void setWhole(std::int64_t y, std::int64_t first, std::int64_t last)
    {
        FigureRow& row = at(y);
        row.left = PixelRun{cut(first), cut(last)};
        row.right = row.left;
    }
    void setOutline(std::int64_t y, std::int64_t leftFirst, std::int64_t leftLast, std::int64_t rightFirst,
                    std::int64_t rightLast)
    {
        FigureRow& row = at(y);
        row.left = PixelRun{cut(leftFirst), cut(leftLast)};
        row.right = PixelRun{cut(rightFirst), cut(rightLast)};
    }
    void setInterior(std::int64_t y, std::int64_t first, std::int64_t last)
    {
        // The brush never reaches beyond the picture, whatever the margin.
        if (!cutting_) {
            at(y).interior = PixelRun{static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)};
            return;
        }
        at(y).interior = PixelRun{static_cast<std::int32_t>(std::clamp<std::int64_t>(first, -1, width_)),
                             static_cast<std::int32_t>(std::clamp<std::int64_t>(last, -1, width_))};
    }
    // A row and its mirror image alike.
    void setOutlineAndMirror(std::int64_t y, std::int64_t mirror, std::int64_t leftFirst, std::int64_t leftLast,
                             std::int64_t rightFirst, std::int64_t rightLast)
    {
        setOutline(y, leftFirst, leftLast, rightFirst, rightLast);
        setOutline(mirror, leftFirst, leftLast, rightFirst, rightLast);
    }
    void setInteriorAndMirror(std::int64_t y, std::int64_t mirror, std::int64_t first, std::int64_t last)
    {
        setInterior(y, first, last);
        setInterior(mirror, first, last);
    }

private:
    FigureRow& at(std::int64_t y) { return rows_[static_cast<std::size_t>(y + margin_)]; }
    // Runs within the columns kept need no cut, which saves a figure inside
    // the picture two comparisons a column (see docs/performance.md).
    std::int32_t cut(std::int64_t x) const
    {
        return static_cast<std::int32_t>(cutting_ ? std::clamp(x, cutFirst_, cutLast_) : x);
    }

    std::vector<FigureRow> rows_;
    std::int64_t width_ = 0;
    std::int64_t height_ = 0;
    int margin_ = 0;
    std::int64_t cutFirst_ = -1;  // runs are cut to these columns
    std::int64_t cutLast_ = 0;
    bool cutting_ = true;  // whether the runs may reach beyond the columns kept
    std::int64_t top_ = 0;
    std::int64_t bottom_ = -1;
};

static_assert(RowSink<FigureRows>);
