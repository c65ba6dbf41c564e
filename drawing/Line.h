#pragma once

#include "FigureRows.h"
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

    // Calls visit(index) with the raster index of every step, on a raster of the given stride.
    template <typename Visit>
    void forEachIndex(std::int64_t stride, Visit visit) const
    {
        const std::int64_t along = xMajor ? majorSign : majorSign * stride;
        const std::int64_t across = xMajor ? minorSign * stride : minorSign;
        forEach(y() * stride + x(), along, across, visit);
    }

private:
    template <typename Int>
    void clipMinor(std::int64_t kLo, std::int64_t kHi);
    template <typename Int>
    void start();
};

// The rows of the line from one point to another, end point included, as the
// thin figure that a wide pen sweeps; rows holds the store to fill.
void lineRows(Point from, Point to, FigureRows& rows);
