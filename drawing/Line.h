// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Geometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// The digital line from one point towards another, one pixel per step along
// the axis with the larger difference. The pixel of step i is found from i
// alone: its minor offset is floor((2 i minor + major) / (2 major)), the nearer
// pixel. So a walk can start where a clip window begins, however far away the
// line starts, and costs only the steps inside the window.
struct LineWalk {
    bool xMajor;
    std::int64_t major, minor;                // absolute differences along the two axes
    std::int64_t majorStart, minorStart;      // the start point's coordinates on them
    std::int64_t majorSign, minorSign;
    std::int64_t first = 0, last = -1;        // the steps inside the window
    std::int64_t offset = 0, remainder = 0;  // minor offset of step `first`, and the rest

    // Steps 0 to major - 1, or to major with the end point included, cut to
    // columns [xLo, xHi] and rows [yLo, yHi].
    LineWalk(Point from, Point to, bool includeEnd, std::int64_t xLo, std::int64_t xHi, std::int64_t yLo,
             std::int64_t yHi)
    {
        const std::int64_t dx = std::int64_t{to.x} - from.x;
        const std::int64_t dy = std::int64_t{to.y} - from.y;
        xMajor = std::abs(dx) >= std::abs(dy);
        major = xMajor ? std::abs(dx) : std::abs(dy);
        minor = xMajor ? std::abs(dy) : std::abs(dx);
        majorStart = xMajor ? from.x : from.y;
        minorStart = xMajor ? from.y : from.x;
        majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
        minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
        if (major == 0)
            return;
        // Both ends inside the window, as most lines are: every step is inside
        // (set up here, inline: a short line's fixed cost was half its time;
        // one-pixel small line 0.075 -> 0.062 us).
        if (inside(from, xLo, xHi, yLo, yHi) && inside(to, xLo, xHi, yLo, yHi)) {
            first = 0;
            last = includeEnd ? major : major - 1;
            offset = 0;
            remainder = major;
            return;
        }
        clip(includeEnd, xLo, xHi, yLo, yHi);
    }

    bool empty() const { return first > last; }
    std::int64_t x() const { return xMajor ? majorStart + majorSign * first : minorStart + minorSign * offset; }
    std::int64_t y() const { return xMajor ? minorStart + minorSign * offset : majorStart + majorSign * first; }

    // Calls visit(position) for every step inside the window, in order: the
    // position moves by majorStep each step, and by minorStep more when the
    // remainder carries. A position is a point, or an index into a raster.
    template <typename Position, typename Visit>
    void forEach(Position position, Position majorStep, Position minorStep, Visit visit) const
    {
        const std::int64_t denominator = 2 * major;
        const std::int64_t increment = 2 * minor;
        std::int64_t r = remainder;
        for (std::int64_t i = first; i <= last; ++i) {
            visit(position);
            position += majorStep;
            r += increment;
            if (r >= denominator) {
                r -= denominator;
                position += minorStep;
            }
        }
    }

    // Calls visit(index) with the raster index of every step, on a raster of the given stride.
    template <typename Visit>
    void forEachIndex(std::int64_t stride, Visit visit) const
    {
        const std::int64_t along = xMajor ? majorSign : majorSign * stride;
        const std::int64_t across = xMajor ? minorSign * stride : minorSign;
        forEach(y() * stride + x(), along, across, visit);
    }

private:
    static bool inside(Point p, std::int64_t xLo, std::int64_t xHi, std::int64_t yLo, std::int64_t yHi)
    {
        return p.x >= xLo && p.x <= xHi && p.y >= yLo && p.y <= yHi;
    }
    // The steps of a line with an end outside the window.
    void clip(bool includeEnd, std::int64_t xLo, std::int64_t xHi, std::int64_t yLo, std::int64_t yHi);
    template <typename Int>
    void clipMinor(std::int64_t kLo, std::int64_t kHi);
    template <typename Int>
    void start();
};

// The rows that a walk crosses, one after another in the walk's order, each
// with the run of its steps; XMajor tells the walk's major axis. A row follows
// from the previous one at a cost per row, not per step: a y-major row holds
// one step, and after the first, an x-major row holds major / minor steps, or
// one more while the remainder is below 2 (major % minor). Rows of both kinds
// alternate irregularly, so a mask of all ones or none picks the kind, which
// a branch would often mispredict (with WidePen::sweepLine, large wide lines
// went from 5.6-8.0x to 1.2-2.9x the floor).
template <bool XMajor>
class LineRows {
public:
    explicit LineRows(const LineWalk& walk)
        : remaining_(walk.last - walk.first + 1), near_(walk.x()), far_(walk.x()), y_(walk.y()),
          xStep_(XMajor ? walk.majorSign : walk.minorSign), yStep_(XMajor ? walk.minorSign : walk.majorSign),
          denominator_(2 * walk.major), increment_(2 * walk.minor), r_(walk.remainder)
    {
        if (!XMajor) {
            r_ -= denominator_;
            return;
        }
        if (walk.empty())
            return;
        end_ = walk.majorStart + walk.majorSign * walk.last;
        if (walk.minor == 0) {
            length_ = remaining_;
            far_ = end_;
            return;
        }
        // Step i + t stays in step i's row while remainder + 2 t minor < 2 major.
        steps_ = walk.major / walk.minor;
        extra_ = 2 * (walk.major % walk.minor);
        shorterLast_ = xStep_ * (steps_ - 1);
        length_ = (denominator_ - r_ + increment_ - 1) / increment_;
        r_ += length_ * increment_ - denominator_;
        far_ = remaining_ > length_ ? near_ + xStep_ * (length_ - 1) : end_;
    }

    bool done() const { return remaining_ <= 0; }
    // Rows are one apart, towards rowStep(): +1 or -1.
    std::int64_t rowStep() const { return yStep_; }
    std::int64_t y() const { return y_; }
    std::int64_t first() const { return std::min(near_, far_); }
    std::int64_t last() const { return std::max(near_, far_); }

    void next()
    {
        y_ += yStep_;
        if constexpr (XMajor) {
            remaining_ -= length_;
            near_ = far_ + xStep_;
            r_ -= extra_;
            const std::int64_t longer = r_ >> 63;
            r_ += increment_ & longer;
            length_ = steps_ - longer;
            far_ = remaining_ > length_ ? near_ + shorterLast_ + (xStep_ & longer) : end_;
        } else {
            --remaining_;
            r_ += increment_;
            const std::int64_t carry = ~(r_ >> 63);
            r_ -= denominator_ & carry;
            near_ += xStep_ & carry;
            far_ = near_;
        }
    }

private:
    std::int64_t remaining_;      // steps from the row's first on
    std::int64_t near_, far_;     // the columns of the row's first and last steps
    std::int64_t y_;
    std::int64_t xStep_, yStep_;
    std::int64_t denominator_, increment_;  // 2 major and 2 minor
    // The remainder at the next row's first step (x-major), or at the row's
    // step less 2 major (y-major).
    std::int64_t r_;
    // x-major: major / minor and 2 (major % minor), the row's steps, how far
    // the last step of a shorter row lies from its first (signed), and the
    // walk's last column.
    std::int64_t steps_ = 0, extra_ = 0, length_ = 1, shorterLast_ = 0, end_ = 0;
};
