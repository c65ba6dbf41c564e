// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Geometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// Whether a walk takes its last step onto the end point: a one-pixel line
// leaves it out, so that lines drawn end to end share no pixel; a wide pen
// covers it, which gives the band its round end.
enum class EndPoint { excluded, included };

// The digital line from one point towards another, one pixel per step along
// the axis with the larger difference. The pixel of step i is found from i
// alone: its minor offset is floor((2 i minor + major) / (2 major)), the nearer
// pixel. So a walk can start where a clip window begins, however far away the
// line starts, and costs only the steps inside the window.
class LineWalk {
public:
    // Steps 0 to major - 1, or to major with the end point included, cut to the window.
    LineWalk(Point from, Point to, EndPoint end, const Box& window)
    {
        setUp(from, to);
        if (major_ == 0)
            return;
        // Both ends inside the window, as most lines are: every step is inside
        // (set up here, inline, since a short line's fixed cost was half its
        // time; the figures are in docs/performance.md, where they are
        // retaken, not here, where they would go stale).
        if (inside(from, window) && inside(to, window)) {
            allSteps(end);
            return;
        }
        clip(end, window);
    }
    // The same walk of a line whose ends both lie inside the window, as the
    // caller has checked with bothInside: nothing to cut, and no call that
    // would keep the walk in memory rather than in registers.
    LineWalk(Point from, Point to, EndPoint end)
    {
        setUp(from, to);
        if (major_ != 0)
            allSteps(end);
    }
    static bool bothInside(Point from, Point to, const Box& window) { return inside(from, window) && inside(to, window); }

    bool empty() const { return first_ > last_; }
    bool xMajor() const { return xMajor_; }
    // The pixel of the first step inside the window.
    std::int64_t x() const { return xMajor_ ? majorStart_ + majorSign_ * first_ : minorStart_ + minorSign_ * offset_; }
    std::int64_t y() const { return xMajor_ ? minorStart_ + minorSign_ * offset_ : majorStart_ + majorSign_ * first_; }

    // Calls visit(position) for every step inside the window, in order: the
    // position moves by majorStep each step, and by minorStep more when the
    // remainder carries. A position is a point, or an index into a raster.
    template <typename Position, typename Visit>
    void forEach(Position position, Position majorStep, Position minorStep, Visit visit) const
    {
        const std::int64_t denominator = 2 * major_;
        const std::int64_t increment = 2 * minor_;
        // The remainder less 2 major, so that the carry is its sign, which
        // the addition sets without a comparison; the steps counted down,
        // which keeps one register fewer than the step's number.
        std::int64_t r = remainder_ - denominator;
        for (std::int64_t n = last_ - first_ + 1; n > 0; --n) {
            visit(position);
            position += majorStep;
            r += increment;
            if (r >= 0) {
                r -= denominator;
                position += minorStep;
            }
        }
    }

    // Calls visit(index) with the raster index of every step, on a raster of the given stride.
    template <typename Visit>
    void forEachIndex(std::int64_t stride, Visit visit) const
    {
        const std::int64_t along = xMajor_ ? majorSign_ : majorSign_ * stride;
        const std::int64_t across = xMajor_ ? minorSign_ * stride : minorSign_;
        forEach(y() * stride + x(), along, across, visit);
    }

private:
    template <bool XMajor>
    friend class LineRows;

    void setUp(Point from, Point to)
    {
        const std::int64_t dx = std::int64_t{to.x} - from.x;
        const std::int64_t dy = std::int64_t{to.y} - from.y;
        xMajor_ = std::abs(dx) >= std::abs(dy);
        major_ = xMajor_ ? std::abs(dx) : std::abs(dy);
        minor_ = xMajor_ ? std::abs(dy) : std::abs(dx);
        majorStart_ = xMajor_ ? from.x : from.y;
        minorStart_ = xMajor_ ? from.y : from.x;
        majorSign_ = (xMajor_ ? dx : dy) < 0 ? -1 : 1;
        minorSign_ = (xMajor_ ? dy : dx) < 0 ? -1 : 1;
    }
    void allSteps(EndPoint end)
    {
        first_ = 0;
        last_ = end == EndPoint::included ? major_ : major_ - 1;
        offset_ = 0;
        remainder_ = major_;
    }

    // One unsigned comparison a coordinate, below zero counting as too large,
    // for a window that is not empty (every caller's holds the picture).
    static bool inside(Point p, const Box& window)
    {
        const auto within = [](std::int64_t v, std::int64_t first, std::int64_t end) {
            return static_cast<std::uint64_t>(v - first) < static_cast<std::uint64_t>(end - first);
        };
        return within(p.x, window.left, window.right) && within(p.y, window.top, window.bottom);
    }
    // The steps of a line with an end outside the window.
    void clip(EndPoint end, const Box& window);
    void clipMinor(std::int64_t kLo, std::int64_t kHi);

    bool xMajor_;
    std::int64_t major_, minor_;            // absolute differences along the two axes
    std::int64_t majorStart_, minorStart_;  // the start point's coordinates on them
    std::int64_t majorSign_, minorSign_;
    std::int64_t first_ = 0, last_ = -1;        // the steps inside the window
    std::int64_t offset_ = 0, remainder_ = 0;  // minor offset of step `first`, and the rest
};

// The rows that a walk crosses, one after another in the walk's order, each
// with the run of its steps; XMajor tells the walk's major axis. A row follows
// from the previous one at a cost per row, not per step: a y-major row holds
// one step, and after the first, an x-major row holds major / minor steps, or
// one more while the remainder is below 2 (major % minor). Rows of both kinds
// alternate irregularly, so a mask of all ones or none picks the kind, where
// a branch would often mispredict (the gain, with WidePen::sweepLine, is
// measured in docs/performance.md).
template <bool XMajor>
class LineRows {
public:
    explicit LineRows(const LineWalk& walk)
        : remaining_(walk.last_ - walk.first_ + 1), near_(walk.x()), far_(walk.x()), y_(walk.y()),
          xStep_(XMajor ? walk.majorSign_ : walk.minorSign_), yStep_(XMajor ? walk.minorSign_ : walk.majorSign_),
          denominator_(2 * walk.major_), increment_(2 * walk.minor_), r_(walk.remainder_)
    {
        if (!XMajor) {
            r_ -= denominator_;
            return;
        }
        if (walk.empty())
            return;
        end_ = walk.majorStart_ + walk.majorSign_ * walk.last_;
        if (walk.minor_ == 0) {
            length_ = remaining_;
            far_ = end_;
            return;
        }
        // Step i + t stays in step i's row while remainder + 2 t minor < 2 major.
        steps_ = walk.major_ / walk.minor_;
        extra_ = 2 * (walk.major_ % walk.minor_);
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
