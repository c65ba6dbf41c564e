// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Geometry.h"
#include "RowSink.h"
#include "RowWriter.h"

#include <algorithm>
#include <cstdint>

// A figure's rows written to the raster as the figure hands them over, as a
// one-pixel pen draws them: the same calls as FigureRows takes, for the rows of
// the picture. The outline's runs of a row never overlap, so each pixel is
// written once.
template <bool Xor>
class OnePixelRows {
public:
    // The rows of a figure within box.
    OnePixelRows(const RowWriter<Xor>& writer, std::int64_t pictureHeight, const Box& box)
        : writer_(writer), top_(std::max<std::int64_t>(box.top, 0)),
          bottom_(std::min<std::int64_t>(box.bottom - 1, pictureHeight - 1)),
          inside_(box.left >= 0 && box.right <= writer.width()),
          boxInside_(inside_ && box.top >= 0 && box.bottom <= pictureHeight)
    {
    }

    std::int64_t top() const { return top_; }
    std::int64_t bottom() const { return bottom_; }
    std::int64_t width() const { return writer_.width(); }
    int margin() const { return 0; }
    // Every row and column of the box lies inside the picture: a figure may
    // then write its pixels itself, through writer(), with nothing to cut.
    bool boxInside() const { return boxInside_; }
    const RowWriter<Xor>& writer() const { return writer_; }

    void setWhole(std::int64_t y, std::int64_t first, std::int64_t last) const { writer_.penRun(y, first, last); }
    void setOutline(std::int64_t y, std::int64_t leftFirst, std::int64_t leftLast, std::int64_t rightFirst,
                    std::int64_t rightLast) const
    {
        writer_.penTwoRuns(y, leftFirst, leftLast, rightFirst, rightLast);
    }
    void setInterior(std::int64_t y, std::int64_t first, std::int64_t last) const
    {
        writer_.brushRun(y, first, last);
    }
    // A row and its mirror image alike, written at once.
    void setOutlineAndMirror(std::int64_t y, std::int64_t mirror, std::int64_t leftFirst, std::int64_t leftLast,
                             std::int64_t rightFirst, std::int64_t rightLast) const
    {
        if (inside_)
            writer_.template penTwoRunsAndMirror<Columns::insidePicture>(y, mirror, leftFirst, leftLast, rightFirst,
                                                                         rightLast);
        else
            writer_.template penTwoRunsAndMirror<Columns::cutToPicture>(y, mirror, leftFirst, leftLast, rightFirst,
                                                                        rightLast);
    }
    void setInteriorAndMirror(std::int64_t y, std::int64_t mirror, std::int64_t first, std::int64_t last) const
    {
        if (inside_)
            writer_.template brushRunAndMirror<Columns::insidePicture>(y, mirror, first, last);
        else
            writer_.template brushRunAndMirror<Columns::cutToPicture>(y, mirror, first, last);
    }

private:
    const RowWriter<Xor>& writer_;
    std::int64_t top_;
    std::int64_t bottom_;
    bool inside_;  // every column of the figure lies inside the picture: nothing to cut
    bool boxInside_;  // every row too
};

static_assert(RowSink<OnePixelRows<false>> && RowSink<OnePixelRows<true>>);
