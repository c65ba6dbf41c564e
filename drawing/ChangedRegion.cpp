// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChangedRegion.h"

#include <algorithm>

// Turns the rows of a drawn figure into a few blocks that cover them, cut to the picture. After
// begin has reset the state, each row either widens the open band, which holds a left and a right
// run, or closes it into one or two blocks and starts a new band. A fillRect block skips the
// bands. end must run before the blocks are read, since the last band is still open until then.
void ChangedRegion::begin(std::int64_t pictureWidth, std::int64_t pictureHeight, int margin)
{
    width_ = pictureWidth;
    height_ = pictureHeight;
    margin_ = margin;
    band_ = Band{};
    blocks_.clear();
    rows_.clear();
    whole_ = false;
}

bool ChangedRegion::Band::joined() const
{
    // Weighs the pixels between the two runs: with leftLast 10, rightFirst 15 and three rows, the
    // gap costs 4 * 3 = 12. Overlapping runs give a negative product.
    return (rightFirst - leftLast - 1) * (bottom - top + 1) <= blockCost;
}

std::int64_t ChangedRegion::Band::pixels() const
{
    const std::int64_t rows = bottom - top + 1;
    if (joined())
        return rows * (std::max(leftLast, rightLast) - std::min(leftFirst, rightFirst) + 1);
    return rows * (leftLast - leftFirst + 1 + rightLast - rightFirst + 1);
}

void ChangedRegion::row(std::int64_t y, std::int64_t leftFirst, std::int64_t leftLast, std::int64_t rightFirst,
                        std::int64_t rightLast)
{
    // Only the columns the pen can reach into the picture from matter.
    const std::int64_t lo = -margin_ - 1, hi = width_ + margin_;
    // A run wholly outside collapses onto lo or hi, and add later drops it: with margin 2, column
    // -3 widens to -5 up to 0 exclusive, which misses the picture.
    leftFirst = std::clamp(leftFirst, lo, hi);
    leftLast = std::clamp(leftLast, lo, hi);
    rightFirst = std::clamp(rightFirst, lo, hi);
    rightLast = std::clamp(rightLast, lo, hi);
    const bool hasLeft = leftFirst <= leftLast, hasRight = rightFirst <= rightLast;
    if (!hasLeft && !hasRight)
        return;
    if (!hasLeft) {
        // Copying the present run over the empty one keeps the empty run's bounds out of the
        // band's minima and maxima.
        leftFirst = rightFirst;
        leftLast = rightLast;
    } else if (!hasRight) {
        rightFirst = leftFirst;
        rightLast = leftLast;
    }
    rows_.push_back(Row{y, leftFirst, leftLast, rightFirst, rightLast});
    const std::int64_t own = rightFirst > leftLast
                                 ? leftLast - leftFirst + 1 + rightLast - rightFirst + 1
                                 : std::max(leftLast, rightLast) - std::min(leftFirst, rightFirst) + 1;
    if (!band_.empty()) {
        Band merged = band_;
        merged.top = std::min(band_.top, y);
        merged.bottom = std::max(band_.bottom, y);
        merged.leftFirst = std::min(band_.leftFirst, leftFirst);
        merged.leftLast = std::max(band_.leftLast, leftLast);
        merged.rightFirst = std::min(band_.rightFirst, rightFirst);
        merged.rightLast = std::max(band_.rightLast, rightLast);
        merged.ownPixels += own;
        // Rows come one after another, so the merged band has no gap of rows.
        if (merged.bottom - merged.top == band_.bottom - band_.top + 1
            && merged.pixels() - merged.ownPixels <= blockCost) {
            // Merging needs y directly above or below the band and few wasted pixels: columns 0 to
            // 9 and then 5 to 14 cover 2 * 15 = 30 for 20 of their own, wasting 10.
            band_ = merged;
            return;
        }
        close();
    }
    band_ = Band{y, y, leftFirst, leftLast, rightFirst, rightLast, own};
}

void ChangedRegion::block(const Box& box)
{
    whole_ = true;
    add(box.left, box.top, box.right, box.bottom);
}

void ChangedRegion::end()
{
    close();
    if (blocks_.size() > maxBlocks) {
        TRect all = blocks_.front();
        for (const TRect& b : blocks_) {
            all.Left = std::min(all.Left, b.Left);
            all.Top = std::min(all.Top, b.Top);
            all.Right = std::max(all.Right, b.Right);
            all.Bottom = std::max(all.Bottom, b.Bottom);
        }
        blocks_.assign(1, all);
    }
}

void ChangedRegion::close()
{
    if (band_.empty())
        return;
    const std::int64_t r = margin_;
    // Rows are inclusive, blocks end exclusively: rows 5 to 7 with margin 2 give 3 up to 10.
    const std::int64_t top = band_.top - r, bottom = band_.bottom + 1 + r;
    if (band_.joined()) {
        add(std::min(band_.leftFirst, band_.rightFirst) - r, top, std::max(band_.leftLast, band_.rightLast) + 1 + r,
            bottom);
    } else {
        add(band_.leftFirst - r, top, band_.leftLast + 1 + r, bottom);
        add(band_.rightFirst - r, top, band_.rightLast + 1 + r, bottom);
    }
    band_ = Band{};
}

// A block cut to the picture, kept unless nothing of it is left.
void ChangedRegion::add(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    // Cutting in 64 bits first keeps the narrowing casts within the picture's size.
    if (left < right && top < bottom)
        blocks_.push_back(TRect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                                static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)});
}
