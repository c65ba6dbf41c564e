// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Colour.h"
#include "Geometry.h"
#include "Picture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Where a run's columns lie: anywhere, so that they are cut to the picture, or
// known to lie inside it.
enum class Columns { cutToPicture, insidePicture };

// Writes an operation's pixels to the raster with the pen or the brush, under
// one mode fixed for the whole operation: every pixel goes through put(). XOR
// changes the 24 colour bits only, and XOR with black changes nothing, so a
// black brush in XOR mode (the interior of every figure in this program) is not
// written at all. Every entry point takes a row y that lies inside the picture
// and columns first to last, both included, cut to the picture unless told.
template <bool Xor>
class RowWriter {
public:
    RowWriter(Picture& picture, StoredPixel pen, StoredPixel brush)
        : pixels_(picture.data()), width_(picture.Width()), pen_(Xor ? pen & colourBits : pen),
          brush_(Xor ? brush & colourBits : brush), brushPaints_(!Xor || brush_ != 0)
    {
    }

    std::int64_t width() const { return width_; }

    // A run of row y with the pen, or with the brush.
    void penRun(std::int64_t y, std::int64_t first, std::int64_t last) const { runOfRow(line(y), first, last, pen_); }
    void brushRun(std::int64_t y, std::int64_t first, std::int64_t last) const
    {
        if (brushPaints_)
            runOfRow(line(y), first, last, brush_);
    }
    // The two runs of row y around its interior with the pen; they do not overlap.
    void penTwoRuns(std::int64_t y, std::int64_t leftFirst, std::int64_t leftLast, std::int64_t rightFirst,
                    std::int64_t rightLast) const
    {
        const StoredPixel pen = pen_;  // not reloaded after the first run's stores
        runOfRow(line(y), leftFirst, leftLast, pen);
        runOfRow(line(y), rightFirst, rightLast, pen);
    }
    // The same two runs, or one run with the brush, in row y and in a different
    // row, its mirror image, at once.
    template <Columns Where>
    void penTwoRunsAndMirror(std::int64_t y, std::int64_t mirror, std::int64_t leftFirst, std::int64_t leftLast,
                             std::int64_t rightFirst, std::int64_t rightLast) const
    {
        const StoredPixel pen = pen_;
        runOfTwoRows<Where>(line(y), line(mirror), leftFirst, leftLast, pen);
        runOfTwoRows<Where>(line(y), line(mirror), rightFirst, rightLast, pen);
    }
    template <Columns Where>
    void brushRunAndMirror(std::int64_t y, std::int64_t mirror, std::int64_t first, std::int64_t last) const
    {
        if (brushPaints_)
            runOfTwoRows<Where>(line(y), line(mirror), first, last, brush_);
    }
    // A run of row y with the pen, for rows whose length varies irregularly
    // from one to the next (a slanted band): up to shortRunLength pixels go as
    // two blocks of four with the pixels past the run masked off, so no branch
    // depends on the length, where a loop's end would mispredict on a wide
    // line's band (the gain is in docs/performance.md). The blocks may cover
    // up to seven pixels past the run, within the raster or its slack, and
    // write them back unchanged. A run known to lie inside the picture is
    // not empty either.
    template <Columns Where = Columns::cutToPicture>
    void penShortRun(std::int64_t y, std::int64_t first, std::int64_t last) const
    {
        if constexpr (Where == Columns::cutToPicture) {
            first = std::max<std::int64_t>(first, 0);
            last = std::min<std::int64_t>(last, width_ - 1);
        }
        const std::int64_t count = last - first + 1;
        if (Where == Columns::cutToPicture && count <= 0)
            return;
        if (count > shortRunLength) {
            run(line(y), first, last, pen_);
            return;
        }
        using Block = std::uint32_t __attribute__((vector_size(4 * sizeof(StoredPixel))));
        const Block lanes{0, 1, 2, 3};
        const Block value{pen_, pen_, pen_, pen_};
        StoredPixel* at = line(y) + first;
        const auto n = static_cast<std::uint32_t>(count);
        putBlock(at, value, lanes < n);
        putBlock(at + 4, value, lanes + 4 < n);
    }
    // The same run in row y and in a different row, its mirror image, at once
    // (a wide ellipse's band).
    void penShortRunAndMirror(std::int64_t y, std::int64_t mirror, std::int64_t first, std::int64_t last) const
    {
        first = std::max<std::int64_t>(first, 0);
        last = std::min<std::int64_t>(last, width_ - 1);
        const std::int64_t count = last - first + 1;
        if (count <= 0)
            return;
        if (count > shortRunLength) {
            run(line(y), first, last, pen_);
            run(line(mirror), first, last, pen_);
            return;
        }
        using Block = std::uint32_t __attribute__((vector_size(4 * sizeof(StoredPixel))));
        const Block lanes{0, 1, 2, 3};
        const Block value{pen_, pen_, pen_, pen_};
        const auto n = static_cast<std::uint32_t>(count);
        const auto low = lanes < n, high = lanes + 4 < n;
        StoredPixel* at = line(y) + first;
        StoredPixel* other = line(mirror) + first;
        putBlock(at, value, low);
        putBlock(at + 4, value, high);
        putBlock(other, value, low);
        putBlock(other + 4, value, high);
    }

    // One pixel with the pen, at an index into the raster that lies inside it.
    void penPixel(std::int64_t index) const { put(pixels_[index], pen_); }

    // For a figure that walks its own pixels (the one-pixel ellipse in a box
    // inside the picture): row y's first pixel, the pen's and the brush's
    // values, whether the brush changes anything, and one pixel written with a
    // value under the mode.
    StoredPixel* row(std::int64_t y) const { return line(y); }
    StoredPixel pen() const { return pen_; }
    StoredPixel brush() const { return brush_; }
    bool brushPaints() const { return brushPaints_; }
    static void put(StoredPixel& pixel, StoredPixel value)
    {
        if constexpr (Xor)
            pixel ^= value;
        else
            pixel = value;
    }

private:
    static constexpr StoredPixel colourBits = 0x00FFFFFFu;
    // The most pixels penShortRun writes as blocks: two of four.
    static constexpr std::int64_t shortRunLength = 8;
    static_assert(Picture::Slack >= shortRunLength - 1,
                  "a short run's blocks reach up to seven pixels past the last row's last pixel");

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

    void runOfRow(StoredPixel* line, std::int64_t first, std::int64_t last, StoredPixel value) const
    {
        first = std::max<std::int64_t>(first, 0);
        last = std::min<std::int64_t>(last, width_ - 1);
        run(line, first, last, value);
    }
    // The same columns of two rows.
    template <Columns Where>
    void runOfTwoRows(StoredPixel* line, StoredPixel* mirror, std::int64_t first, std::int64_t last,
                      StoredPixel value) const
    {
        if constexpr (Where == Columns::cutToPicture) {
            first = std::max<std::int64_t>(first, 0);
            last = std::min<std::int64_t>(last, width_ - 1);
        }
        if (last - first > 1) {
            run(line, first, last, value);
            run(mirror, first, last, value);
        } else if (last >= first) {
            // Most runs of a curve, which come with their mirror image, are
            // one or two pixels: both ends, without a loop (measured with the
            // ellipse's batches, see docs/performance.md).
            put(line[first], value);
            put(mirror[first], value);
            if (last > first) {
                put(line[last], value);
                put(mirror[last], value);
            }
        }
    }

    StoredPixel* pixels_;
    std::int64_t width_;
    StoredPixel pen_;
    StoredPixel brush_;
    bool brushPaints_;
};
