// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FigureRows.h"
#include "Line.h"
#include "RowWriter.h"

#include <cstdint>
#include <vector>

// A pen wider than one pixel: its footprint, and the sweep of the footprint
// along a figure's rows.
class WidePen {
public:
    explicit WidePen(int width = 2) { setWidth(width); }

    void setWidth(int width);
    // How far beyond a figure's thin rows the band may lie, with a column to
    // spare: the footprint reaches width / 2 pixels beyond its centre pixel.
    int margin() const { return width_ / 2 + 1; }

    // Writes the band that the footprint covers along the figure, and what of
    // the figure's interior the band leaves. The figure's rows y and
    // mirrorSum - y are alike, as an ellipse's are.
    template <bool Xor>
    void write(const FigureRows& rows, std::int64_t mirrorSum, const RowWriter<Xor>& writer) const;
    // Writes the band along a rectangle's outline, the box's first and last
    // columns and rows, and the brush inside it, on a picture of the given
    // height: the same pixels as write() with the rectangle's rows.
    template <bool Xor>
    void writeRectangle(const Box& box, std::int64_t height, const RowWriter<Xor>& writer) const;
    // Writes the band along the line from (x1, y1) to (x2, y2), both
    // included, on a picture of the given height.
    template <bool Xor>
    void writeLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int64_t height,
                   const RowWriter<Xor>& writer) const;

    // The footprint's pixels in one row, relative to the pixel it is centred on.
    struct FootprintRow {
        int dy;
        int first;
        int last;
    };

private:
    // The common widths have their footprint fixed at compile time (Width),
    // which the compiler unrolls (measured with the sweep along a line's rows,
    // above); Width 0 reads footprint_. Rows is a line's LineRows.
    template <int Width, bool Xor>
    void sweep(const FigureRows& rows, std::int64_t mirrorSum, const RowWriter<Xor>& writer) const;
    template <int Width, bool Xor>
    void rectangle(const Box& box, std::int64_t height, const RowWriter<Xor>& writer) const;
    template <int Width, Columns Where, bool Xor, typename Rows>
    void sweepLine(Rows rows, std::int64_t height, const RowWriter<Xor>& writer) const;

    std::vector<FootprintRow> footprint_;
    int width_ = 2;
};
