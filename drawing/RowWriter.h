// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Colour.h"
#include "FigureRows.h"
#include "Geometry.h"
#include "Picture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

enum class PenMode { pmCopy, pmXor };

// Writes an operation's pixels to the raster with the pen or the brush, under
// one mode fixed for the whole operation: every pixel goes through put(). XOR
// changes the 24 colour bits only, and XOR with black changes nothing, so a
// black brush in XOR mode (the interior of every figure in this program) is not
// written at all.
template <bool Xor>
class RowWriter {
public:
    RowWriter(Picture& picture, StoredPixel pen, StoredPixel brush)
        : pixels_(picture.data()), width_(picture.Width()), pen_(Xor ? pen & colourBits : pen),
          brush_(Xor ? brush & colourBits : brush), brushPaints_(!Xor || brush_ != 0)
    {
    }

    std::int64_t width() const { return width_; }

    // Columns first to last of row y, cut to the picture; y lies inside it.
    void pen(std::int64_t y, std::int64_t first, std::int64_t last) const { span(y, first, last, pen_); }
    void brush(std::int64_t y, std::int64_t first, std::int64_t last) const
    {
        if (brushPaints_)
            span(y, first, last, brush_);
    }
    // Two runs of row y with the pen, which do not overlap.
    void pen(std::int64_t y, std::int64_t first, std::int64_t last, std::int64_t secondFirst,
             std::int64_t secondLast) const
    {
        const StoredPixel pen = pen_;  // not reloaded after the first run's stores
        span(first, last, pen, line(y));
        span(secondFirst, secondLast, pen, line(y));
    }
    // The same for two different rows alike (a row and its mirror image), at
    // once; not Cut where the runs are known to lie inside the picture.
    template <bool Cut>
    void pen(std::int64_t y, std::int64_t alike, std::int64_t first, std::int64_t last, std::int64_t secondFirst,
             std::int64_t secondLast) const
    {
        const StoredPixel pen = pen_;
        span<Cut>(first, last, pen, line(y), line(alike));
        span<Cut>(secondFirst, secondLast, pen, line(y), line(alike));
    }
    template <bool Cut>
    void brush(std::int64_t y, std::int64_t alike, std::int64_t first, std::int64_t last) const
    {
        if (brushPaints_)
            span<Cut>(first, last, brush_, line(y), line(alike));
    }
    // Columns first to last of row y, cut to the picture, for rows whose
    // length varies irregularly from one to the next (a slanted band): up to
    // eight pixels go as two blocks of four with the pixels past the run
    // masked off, so no branch depends on the length. The blocks may cover up
    // to seven pixels past the run, within the raster or its slack, and write
    // them back unchanged.
    void shortPen(std::int64_t y, std::int64_t first, std::int64_t last) const
    {
        first = std::max<std::int64_t>(first, 0);
        last = std::min<std::int64_t>(last, width_ - 1);
        const std::int64_t count = last - first + 1;
        if (count <= 0)
            return;
        if (count > 8) {
            run(line(y), first, last, pen_);
            return;
        }
        using Block = std::uint32_t __attribute__((vector_size(16)));
        const Block lanes{0, 1, 2, 3};
        const Block value{pen_, pen_, pen_, pen_};
        StoredPixel* at = line(y) + first;
        const auto n = static_cast<std::uint32_t>(count);
        putBlock(at, value, lanes < n);
        putBlock(at + 4, value, lanes + 4 < n);
    }

    // The pixel at an index into the raster, which lies inside it.
    void penPixel(std::int64_t index) const { put(pixels_[index], pen_); }

    // A figure's row as a one-pixel pen draws it.
    void row(std::int64_t y, const FigureRow& row) const
    {
        pen(y, row.left.first, row.left.last);
        if (!row.onePiece()) {
            brush(y, row.interior.first, row.interior.last);
            pen(y, row.right.first, row.right.last);
        }
    }

private:
    static constexpr StoredPixel colourBits = 0x00FFFFFFu;

    static void put(StoredPixel& pixel, StoredPixel value)
    {
        if constexpr (Xor)
            pixel ^= value;
        else
            pixel = value;
    }

    // Four pixels from at, those of the lanes that mask selects.
    template <typename Block, typename Mask>
    static void putBlock(StoredPixel* at, Block value, Mask mask)
    {
        Block pixels;
        std::memcpy(&pixels, at, sizeof pixels);
        if constexpr (Xor)
            pixels ^= value & reinterpret_cast<Block>(mask);
        else
            pixels ^= (pixels ^ value) & reinterpret_cast<Block>(mask);
        std::memcpy(at, &pixels, sizeof pixels);
    }

    StoredPixel* line(std::int64_t y) const { return pixels_ + y * width_; }
    static void run(StoredPixel* line, std::int64_t first, std::int64_t last, StoredPixel value)
    {
        for (std::int64_t x = first; x <= last; ++x)
            put(line[x], value);
    }

    void span(std::int64_t y, std::int64_t first, std::int64_t last, StoredPixel value) const
    {
        span(first, last, value, line(y));
    }
    // The same columns of one or more rows.
    template <bool Cut = true, typename... Lines>
    void span(std::int64_t first, std::int64_t last, StoredPixel value, Lines... lines) const
    {
        if constexpr (Cut) {
            first = std::max<std::int64_t>(first, 0);
            last = std::min<std::int64_t>(last, width_ - 1);
        }
        if (sizeof...(Lines) == 1 || last - first > 1) {
            (run(lines, first, last, value), ...);
        } else if (last >= first) {
            // Most runs of a curve, which come with their mirror image, are
            // one or two pixels: both ends, without a loop.
            (put(lines[first], value), ...);
            if (last > first)
                (put(lines[last], value), ...);
        }
    }

    StoredPixel* pixels_;
    std::int64_t width_;
    StoredPixel pen_;
    StoredPixel brush_;
    bool brushPaints_;
};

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
          inside_(box.left >= 0 && box.right <= writer.width())
    {
    }

    std::int64_t top() const { return top_; }
    std::int64_t bottom() const { return bottom_; }
    std::int64_t width() const { return writer_.width(); }
    int reach() const { return 0; }

    void setWhole(std::int64_t y, std::int64_t first, std::int64_t last) const { writer_.pen(y, first, last); }
    void setOutline(std::int64_t y, std::int64_t leftFirst, std::int64_t leftLast, std::int64_t rightFirst,
                    std::int64_t rightLast) const
    {
        writer_.pen(y, leftFirst, leftLast, rightFirst, rightLast);
    }
    void setInterior(std::int64_t y, std::int64_t first, std::int64_t last) const { writer_.brush(y, first, last); }
    // A row and a different one alike (its mirror image), written at once.
    void setOutlines(std::int64_t y, std::int64_t alike, std::int64_t leftFirst, std::int64_t leftLast,
                     std::int64_t rightFirst, std::int64_t rightLast) const
    {
        if (inside_)
            writer_.template pen<false>(y, alike, leftFirst, leftLast, rightFirst, rightLast);
        else
            writer_.template pen<true>(y, alike, leftFirst, leftLast, rightFirst, rightLast);
    }
    void setInteriors(std::int64_t y, std::int64_t alike, std::int64_t first, std::int64_t last) const
    {
        if (inside_)
            writer_.template brush<false>(y, alike, first, last);
        else
            writer_.template brush<true>(y, alike, first, last);
    }

private:
    const RowWriter<Xor>& writer_;
    std::int64_t top_;
    std::int64_t bottom_;
    bool inside_;  // every column of the figure lies inside the picture: nothing to cut
};

// Calls body with the writer for the mode.
template <typename Body>
void withRowWriter(PenMode mode, Picture& picture, StoredPixel pen, StoredPixel brush, Body body)
{
    if (mode == PenMode::pmXor)
        body(RowWriter<true>(picture, pen, brush));
    else
        body(RowWriter<false>(picture, pen, brush));
}
