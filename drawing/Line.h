#pragma once

#include "Geometry.h"

#include <cstdint>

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
             std::int64_t yHi);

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

    // Calls visit(y, first, last) with the run of every row the walk crosses,
    // in the walk's order: rows one apart, towards rowStep() (+1 or -1). The
    // cost is per row: after the first, an x-major row holds major / minor
    // steps, or one more while the remainder is below 2 (major % minor).
    template <typename Visit>
    void forEachRow(Visit visit) const;
    std::int64_t rowStep() const { return xMajor ? minorSign : majorSign; }

    // Calls visit(index) with the raster index of every step, on a raster of the given stride.
    template <typename Visit>
    void forEachIndex(std::int64_t stride, Visit visit) const
    {
        const std::int64_t along = xMajor ? majorSign : majorSign * stride;
        const std::int64_t across = xMajor ? minorSign * stride : minorSign;
        forEach(y() * stride + x(), along, across, visit);
    }

private:
    // A step's column or row along the major axis.
    std::int64_t majorAt(std::int64_t i) const { return majorStart + majorSign * i; }

    template <typename Int>
    void clipMinor(std::int64_t kLo, std::int64_t kHi);
    template <typename Int>
    void start();
};

template <typename Visit>
void LineWalk::forEachRow(Visit visit) const
{
    if (empty())
        return;
    if (!xMajor) {
        std::int64_t y = majorAt(first);
        forEach(minorStart + minorSign * offset, std::int64_t{0}, minorSign, [&](std::int64_t x) {
            visit(y, x, x);
            y += majorSign;
        });
        return;
    }
    auto run = [&](std::int64_t y, std::int64_t from, std::int64_t to) {
        if (majorSign > 0)
            visit(y, majorAt(from), majorAt(to));
        else
            visit(y, majorAt(to), majorAt(from));
    };
    std::int64_t y = minorStart + minorSign * offset;
    if (minor == 0)
        return run(y, first, last);
    // Step i + t stays in step i's row while remainder + 2 t minor < 2 major.
    const std::int64_t denominator = 2 * major, increment = 2 * minor;
    const std::int64_t steps = major / minor, extra = 2 * (major % minor);
    std::int64_t length = (denominator - remainder + increment - 1) / increment;
    std::int64_t r = remainder + length * increment - denominator;  // below increment
    for (std::int64_t i = first;; y += minorSign) {
        if (i + length > last)
            return run(y, i, last);
        run(y, i, i + length - 1);
        i += length;
        if (r < extra) {
            length = steps + 1;
            r += increment - extra;
        } else {
            length = steps;
            r -= extra;
        }
    }
}
