// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WidePen.h"

#include <algorithm>
#include <array>
#include <span>
#include <type_traits>

namespace {

using FootprintRow = WidePen::FootprintRow;

// The pixels whose centres lie within half the width of the pen's centre. An
// odd pen is centred on the pixel, an even one on its top-left corner, so a pen
// of width w covers exactly w rows and w columns, rows w / 2 above the centre
// to (w - 1) / 2 below it, and is symmetric about its middle row:
//
//   width 2   width 3   width 4
//    ##        ###       .##.
//    #@        #@#       ####
//              ###       ##@#
//                        .##.
constexpr FootprintRow footprintRow(int width, int row)
{
    const int offset = width % 2;
    const int bound = width / 2 + 1;  // no pixel farther from the centre is covered
    const int dy = row - width / 2;
    const int ey = 2 * dy + 1 - offset;
    FootprintRow f{dy, 1, 0};
    for (int dx = -bound; dx <= bound; ++dx) {
        const int ex = 2 * dx + 1 - offset;
        if (ex * ex + ey * ey <= width * width) {
            if (f.first > f.last)
                f.first = dx;
            f.last = dx;
        }
    }
    return f;
}

template <int Width>
constexpr std::array<FootprintRow, Width> fixedFootprint()
{
    std::array<FootprintRow, Width> rows{};
    for (int row = 0; row < Width; ++row)
        rows[row] = footprintRow(Width, row);
    return rows;
}

// The footprint of a sweep: fixed for a common width, else the pen's own.
template <int Width>
auto footprintOf(const std::vector<FootprintRow>& own)
{
    if constexpr (Width > 0) {
        constexpr std::array<FootprintRow, Width> fixed = fixedFootprint<Width>();
        return fixed;
    } else
        return std::span<const FootprintRow>(own);
}

// Calls body with the pen's width as a compile-time constant for the common
// widths, or with 0 for the others.
template <typename Body>
void withFixedWidth(int width, Body body)
{
    switch (width) {
    case 2:
        return body(std::integral_constant<int, 2>{});
    case 3:
        return body(std::integral_constant<int, 3>{});
    case 4:
        return body(std::integral_constant<int, 4>{});
    default:
        return body(std::integral_constant<int, 0>{});
    }
}

// Room for the rows a footprint spans.
template <int Width>
auto rowsFor(std::size_t count)
{
    if constexpr (Width > 0)
        return std::array<PixelRun, Width>{};
    else
        return std::vector<PixelRun>(count);
}

}  // namespace

void WidePen::setWidth(int width)
{
    footprint_.clear();
    for (int row = 0; row < width; ++row)
        footprint_.push_back(footprintRow(width, row));
    width_ = width;
}

template <bool Xor>
void WidePen::write(const FigureRows& rows, std::int64_t mirrorSum, const RowWriter<Xor>& writer) const
{
    withFixedWidth(width_, [&](auto width) { sweep<width()>(rows, mirrorSum, writer); });
}

// Runs of neighbouring rows touch at least diagonally and every row of the
// footprint covers its own centre column and the one to its left, so the
// widened left runs reaching a row join into one span, and so do the right
// ones: the band of a row is the union of two spans, written once, and the
// interior is what of the thin interior lies between them. Flattened: the
// writer's calls are inlined at every site (see docs/performance.md).
template <int Width, bool Xor>
__attribute__((flatten)) void WidePen::sweep(const FigureRows& rows, std::int64_t mirrorSum,
                                             const RowWriter<Xor>& out) const
{
    if (rows.top() > rows.bottom())
        return;
    // A copy of its own, which no pixel written can alias, stays in registers,
    // and the rows are read through one pointer (what that saves is measured
    // in docs/performance.md).
    const RowWriter<Xor> writer = out;
    const auto footprint = footprintOf<Width>(footprint_);
    const std::int64_t first = std::max<std::int64_t>(rows.top() + footprint.front().dy, 0);
    const std::int64_t last = std::min<std::int64_t>(rows.bottom() + footprint.back().dy, rows.height() - 1);
    const std::int64_t top = rows.top(), bottom = rows.bottom();
    // The band's two spans in the row that row points to.
    auto band = [&](const FigureRow* row, PixelRun& left, PixelRun& right) {
        const FootprintRow& f0 = footprint[0];
        const FigureRow& r0 = row[-f0.dy];
        left = PixelRun{r0.left.first + f0.first, r0.left.last + f0.last};
        right = PixelRun{r0.right.first + f0.first, r0.right.last + f0.last};
        for (std::size_t j = 1; j < footprint.size(); ++j) {
            const FootprintRow& f = footprint[j];
            const FigureRow& r = row[-f.dy];
            left.first = std::min(left.first, r.left.first + f.first);
            left.last = std::max(left.last, r.left.last + f.last);
            right.first = std::min(right.first, r.right.first + f.first);
            right.last = std::max(right.last, r.right.last + f.last);
        }
    };
    // The brush on what of row y's own interior lies between the band's spans.
    auto brush = [&](std::int64_t y, const PixelRun& left, const PixelRun& right) {
        if (writer.brushPaints() && y >= top && y <= bottom)
            writer.brushRun(y, std::max(rows[y].interior.first, left.last + 1),
                            std::min(rows[y].interior.last, right.first - 1));
    };
    // The band's spans in row y, and the brush between them.
    auto put = [&](std::int64_t y, const PixelRun& left, const PixelRun& right) {
        if (left.empty())
            return;
        if (right.first <= left.last + 1) {
            writer.penRun(y, std::min(left.first, right.first), std::max(left.last, right.last));
            return;
        }
        writer.penShortRun(y, left.first, left.last);
        writer.penShortRun(y, right.first, right.last);
        brush(y, left, right);
    };
    // The same in row y and in row other, its mirror image.
    auto putTwo = [&](std::int64_t y, std::int64_t other, const PixelRun& left, const PixelRun& right) {
        if (left.empty())
            return;
        if (right.first <= left.last + 1) {
            writer.penRun(y, std::min(left.first, right.first), std::max(left.last, right.last));
            writer.penRun(other, std::min(left.first, right.first), std::max(left.last, right.last));
            return;
        }
        writer.penShortRunAndMirror(y, other, left.first, left.last);
        writer.penShortRunAndMirror(y, other, right.first, right.last);
        brush(y, left, right);
        brush(other, left, right);
    };
    std::int64_t y = first;
    const FigureRow* row = &rows[first];
    PixelRun left, right;
    // Where the rows kept are alike with their mirror images, the band's rows
    // are too, as the footprint is symmetric about its middle row (rows dy and
    // -dy of an odd one, -dy - 1 of an even one): the band of row y serves row
    // mirror - y as well, and the rows whose mirror image lies above the first
    // one are swept on their own.
    if (top + bottom == mirrorSum) {
        const std::int64_t mirror = mirrorSum - 1 + static_cast<std::int64_t>(footprint.size() % 2);
        const std::int64_t pairsLast = std::min(last, mirror >> 1);
        for (; y <= pairsLast; ++y, ++row) {
            band(row, left, right);
            const std::int64_t other = mirror - y;
            if (other != y && other <= last)
                putTwo(y, other, left, right);
            else
                put(y, left, right);
        }
        const std::int64_t next = std::max(y, mirror - first + 1);
        row += next - y;
        y = next;
    }
    for (; y <= last; ++y, ++row) {
        band(row, left, right);
        put(y, left, right);
    }
}

template <bool Xor>
void WidePen::writeRectangle(const Box& box, std::int64_t height, const RowWriter<Xor>& writer) const
{
    withFixedWidth(width_, [&](auto width) { rectangle<width()>(box, height, writer); });
}

// A rectangle's rows are its first and last rows whole and, between them, its
// two side columns, so the band needs no store and no general sweep: a row
// that the footprint reaches from no whole row is the same two runs (or one,
// for a narrow box) all the way down, and only the rows near the first and
// last ones take the footprint row by row. The columns are cut, the rows
// bounded and the interior clamped as FigureRows does, so that every pixel is
// the sweep's.
template <int Width, bool Xor>
void WidePen::rectangle(const Box& box, std::int64_t height, const RowWriter<Xor>& out) const
{
    const RowWriter<Xor> writer = out;
    const auto footprint = footprintOf<Width>(footprint_);
    const std::int64_t pictureWidth = writer.width();
    const std::int64_t m = margin();
    const std::int64_t up = -footprint.front().dy, down = footprint.back().dy;
    const std::int64_t boxTop = box.top, boxBottom = box.bottom - 1;
    const bool hollow = box.right - 1 - box.left >= 2;
    const std::int64_t left = std::clamp<std::int64_t>(box.left, -m - 1, pictureWidth + m);
    const std::int64_t right = std::clamp<std::int64_t>(box.right - 1, -m - 1, pictureWidth + m);
    const std::int64_t interiorFirst = std::clamp<std::int64_t>(box.left + 1, -1, pictureWidth);
    const std::int64_t interiorLast = std::clamp<std::int64_t>(box.right - 2, -1, pictureWidth);
    const std::int64_t top = std::max<std::int64_t>(boxTop, -m);
    const std::int64_t bottom = std::min<std::int64_t>(boxBottom, height - 1 + m);
    const std::int64_t first = std::max<std::int64_t>(top - up, 0);
    const std::int64_t last = std::min<std::int64_t>(bottom + down, height - 1);

    // The two runs of a row, or one, and the brush between them.
    auto put = [&](std::int64_t y, std::int64_t leftFirst, std::int64_t leftLast, std::int64_t rightFirst,
                   std::int64_t rightLast) {
        if (rightFirst <= leftLast + 1) {
            writer.penRun(y, std::min(leftFirst, rightFirst), std::max(leftLast, rightLast));
            return;
        }
        writer.penTwoRuns(y, leftFirst, leftLast, rightFirst, rightLast);
        if (y >= top && y <= bottom)
            writer.brushRun(y, std::max(interiorFirst, leftLast + 1), std::min(interiorLast, rightFirst - 1));
    };
    // A row of the band from the footprint's rows that reach it.
    auto general = [&](std::int64_t y) {
        constexpr std::int64_t none = std::int64_t{1} << 40;
        std::int64_t leftFirst = none, leftLast = -none, rightFirst = none, rightLast = -none;
        for (const FootprintRow& f : footprint) {
            const std::int64_t from = y - f.dy;
            if (from < top || from > bottom)
                continue;
            const bool whole = from == boxTop || from == boxBottom || !hollow;
            leftFirst = std::min(leftFirst, left + f.first);
            leftLast = std::max(leftLast, (whole ? right : left) + f.last);
            rightFirst = std::min(rightFirst, (whole ? left : right) + f.first);
            rightLast = std::max(rightLast, right + f.last);
        }
        if (leftFirst <= leftLast)
            put(y, leftFirst, leftLast, rightFirst, rightLast);
    };
    // The rows that every footprint row reaches from a side row alone.
    std::int64_t sidesFirst = std::max(std::max(top, boxTop + 1) + down, first);
    std::int64_t sidesLast = std::min(std::min(bottom, boxBottom - 1) - up, last);
    if (!hollow || sidesFirst > sidesLast) {
        sidesFirst = last + 1;
        sidesLast = last;
    }
    for (std::int64_t y = first; y < sidesFirst; ++y)
        general(y);
    if (sidesFirst <= sidesLast) {
        int widest = footprint.front().first, farthest = footprint.front().last;
        for (const FootprintRow& f : footprint) {
            widest = std::min(widest, f.first);
            farthest = std::max(farthest, f.last);
        }
        for (std::int64_t y = sidesFirst; y <= sidesLast; ++y)
            put(y, left + widest, left + farthest, right + widest, right + farthest);
    }
    for (std::int64_t y = sidesLast + 1; y <= last; ++y)
        general(y);
}

template <bool Xor>
void WidePen::writeLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int64_t height,
                        const RowWriter<Xor>& writer) const
{
    const Point from{x1, y1}, to{x2, y2};
    // Steps farther from the picture than the margin change nothing.
    const std::int64_t m = margin(), width = writer.width();
    const LineWalk walk(from, to, EndPoint::included, Box{-m, -m, width + m, height + m});
    if (walk.empty())
        return;
    // A line whose ends lie the margin or more inside the picture has its
    // whole band there: no row or column of it needs a cut.
    const bool inside = std::min(from.x, to.x) >= m && std::max<std::int64_t>(from.x, to.x) < width - m
                        && std::min(from.y, to.y) >= m && std::max<std::int64_t>(from.y, to.y) < height - m;
    withFixedWidth(width_, [&](auto fixed) {
        auto sweep = [&](auto rows) {
            if (inside)
                sweepLine<fixed(), Columns::insidePicture>(rows, height, writer);
            else
                sweepLine<fixed(), Columns::cutToPicture>(rows, height, writer);
        };
        if (walk.xMajor())
            sweep(LineRows<true>(walk));
        else
            sweep(LineRows<false>(walk));
    });
}

// The same band for a line, whose rows are one piece each and come one after
// another from its walk: the sweep keeps the last rows that the footprint
// spans, and a row of the band is complete once the walk has passed the last
// of the rows it draws from. As the footprint is symmetric, its row j meets
// the row j behind the newest, whichever way the walk goes.
template <int Width, Columns Where, bool Xor, typename Rows>
void WidePen::sweepLine(Rows rows, std::int64_t height, const RowWriter<Xor>& out) const
{
    // A copy of its own, which no pixel written can alias, stays in registers.
    const RowWriter<Xor> writer = out;
    const auto footprint = footprintOf<Width>(footprint_);
    const std::size_t count = footprint.size();
    const std::int64_t lead = rows.rowStep() > 0 ? footprint.front().dy : footprint.back().dy;
    auto behind = rowsFor<Width>(count);  // the newest row first
    auto add = [&](std::int64_t y, PixelRun run) {
        for (std::size_t j = count - 1; j > 0; --j)
            behind[j] = behind[j - 1];
        behind[0] = run;
        y += lead;
        if (Where == Columns::cutToPicture && (y < 0 || y >= height))
            return;
        PixelRun band{run.first + footprint[0].first, run.last + footprint[0].last};
        for (std::size_t j = 1; j < count; ++j) {
            band.first = std::min(band.first, behind[j].first + footprint[j].first);
            band.last = std::max(band.last, behind[j].last + footprint[j].last);
        }
        writer.template penShortRun<Where>(y, band.first, band.last);
    };
    std::int64_t y = rows.y();
    for (; !rows.done(); rows.next()) {
        y = rows.y();
        add(y, PixelRun{static_cast<std::int32_t>(rows.first()), static_cast<std::int32_t>(rows.last())});
    }
    // The rows the last one still reaches.
    for (std::size_t j = 1; j < count; ++j)
        add(y += rows.rowStep(), PixelRun{});
}

template void WidePen::write(const FigureRows&, std::int64_t, const RowWriter<false>&) const;
template void WidePen::write(const FigureRows&, std::int64_t, const RowWriter<true>&) const;
template void WidePen::writeRectangle(const Box&, std::int64_t, const RowWriter<false>&) const;
template void WidePen::writeRectangle(const Box&, std::int64_t, const RowWriter<true>&) const;
template void WidePen::writeLine(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int64_t, const RowWriter<false>&) const;
template void WidePen::writeLine(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int64_t, const RowWriter<true>&) const;
