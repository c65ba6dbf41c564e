// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Geometry.h"

#include <cstdint>
#include <vector>

// Gathers the rows of a figure, in the order of its rows (up or down), into a
// few blocks that hold every pixel of them, each block widened by how far the
// pen reaches beyond the rows and cut to the picture. A screen repaints those
// blocks instead of the figure's box.
//
// Consecutive rows share a band while the pixels the band would hold in
// excess of the rows' own stay below what another block costs to copy; the
// two runs of a band (a figure's left and right sides) make one block or two
// by the same rule. So a rectangle becomes four thin blocks, a slanted line or
// an ellipse a staircase of blocks along its outline.
class ChangedRegion {
public:
    // Pixels a copy of one more block costs, in the time of copying pixels:
    // the request, the painter's and the server's set-up and the damage report.
    static constexpr std::int64_t blockCost = 4096;
    // Beyond this many blocks, the screen's own bookkeeping costs more than
    // the pixels spared: the region becomes their bounding block.
    static constexpr std::size_t maxBlocks = 48;

    // Starts an empty region on a picture, for rows whose pixels reach `margin`
    // pixels beyond them every way.
    void begin(std::int64_t pictureWidth, std::int64_t pictureHeight, int margin);
    // A row of one run, or of two runs (left first); runs may be empty or
    // lie beyond the picture.
    void row(std::int64_t y, std::int64_t first, std::int64_t last) { row(y, first, last, first, last); }
    void row(std::int64_t y, std::int64_t leftFirst, std::int64_t leftLast, std::int64_t rightFirst,
             std::int64_t rightLast);
    // One block, whole.
    void block(const Box& box);
    // Ends the region; blocks() holds it from then on.
    void end();

    const std::vector<TRect>& blocks() const { return blocks_; }

    // The rows given since begin, as they were given (left run first, each cut
    // to the picture's reach, a single run in both): every pixel the region
    // holds changed lies within margin() of one of them, so a screen that
    // compares the blocks' pixels need only look there. A region given a
    // block() holds it whole: wholeBlocks() says so.
    struct Row {
        std::int64_t y, leftFirst, leftLast, rightFirst, rightLast;
    };
    const std::vector<Row>& rows() const { return rows_; }
    int margin() const { return margin_; }
    bool wholeBlocks() const { return whole_; }

private:
    struct Band {
        std::int64_t top = 0, bottom = -1;  // rows, both included
        std::int64_t leftFirst = 0, leftLast = -1, rightFirst = 0, rightLast = -1;
        std::int64_t ownPixels = 0;  // the rows' own pixels
        bool empty() const { return bottom < top; }
        // Whether the band's two runs are shown as one block.
        bool joined() const;
        std::int64_t pixels() const;
    };
    void close();
    void add(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);

    std::int64_t width_ = 0, height_ = 0;
    int margin_ = 0;
    Band band_;
    std::vector<TRect> blocks_;
    std::vector<Row> rows_;
    bool whole_ = false;
};
