// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Ellipse.h"

#include "FigureRows.h"
#include "OnePixelRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace {

constexpr std::int64_t noPixels = -2;  // half width of a row outside the box

// The rows of the ellipse inscribed in a box, as half widths in doubled units
// from the box's centre: row y holds the pixels whose doubled centre 2x + 1
// lies within k of cx = left + right. k is the largest value with the parity of
// a - 1 (so that cx +- k is a pixel centre) and k^2 b^2 <= a^2 (b^2 - dy^2),
// a and b being the box's width and height and dy = 2y + 1 - cy the row's
// distance from the centre. Every row holds at least its middle pixel or pair,
// so that the curve touches the top and bottom of even a very flat box (fill
// widens the middle row to the whole box). Exact in 128 bits for every box of
// the 32-bit range. Rows of the upper half come in any order; a half width
// beyond `cap` may be given as cap, which saves the search where rows are
// alike beyond some width (most rows of a huge box; the figures are in
// docs/performance.md).
class HalfWidths {
public:
    HalfWidths(const Box& box, std::int64_t cap)
        : top_(box.top), a_(box.width()), b2_(square(box.height())), a2_(square(a_)), cy_(box.top + box.bottom),
          parity_((a_ - 1) & 1), cap_(std::min(cap, a_ - 1)), k_(parity_)
    {
    }

    std::int64_t at(std::int64_t y)
    {
        row_ = y;
        if (y < top_)
            return noPixels;
        rhs_ = static_cast<Wide>(a2_) * (b2_ - square(2 * y + 1 - cy_));
        return fits(cap_) ? cap_ : search();
    }
    // The half widths of the count rows after the last one asked for.
    void next(std::int64_t* widths, std::int64_t count)
    {
        for (std::int64_t j = 0; j < count; ++j)
            widths[j] = at(row_ + 1);
    }

    // The half width of the rows that span the whole box, or cap.
    std::int64_t wholeWidth() const { return cap_; }

    // The largest k that fits row dy, from the last one found.
    std::int64_t search(std::int64_t dy)
    {
        rhs_ = static_cast<Wide>(a2_) * (b2_ - square(dy));
        return search();
    }

    // What of a^2 (b^2 - dy^2) the last row's half width k leaves:
    // a^2 (b^2 - dy^2) - k^2 b^2, which fits 64 bits in a box whose sides are below 2^15.
    std::int64_t slack() const { return static_cast<std::int64_t>(rhs_ - static_cast<Wide>(square(k_)) * b2_); }

private:
    using Wide = unsigned __int128;  // a^2 b^2 of the 32-bit range needs 128 bits

    static std::uint64_t square(std::int64_t v)
    {
        return static_cast<std::uint64_t>(v) * static_cast<std::uint64_t>(v);
    }
    bool fits(std::int64_t k) const { return static_cast<Wide>(square(k)) * b2_ <= rhs_; }
    std::int64_t search()
    {
        // Rows come one after another, so the previous answer is a step or two
        // away; after a few steps, jump to the square root's estimate instead.
        int steps = 0;
        while (k_ > parity_ && !fits(k_))
            k_ = ++steps > 3 ? std::min(k_ - 2, estimate()) : k_ - 2;
        while (k_ + 2 <= a_ - 1 && fits(k_ + 2))
            k_ = ++steps > 3 ? std::max(k_ + 2, estimate()) : k_ + 2;
        // The estimate may be a step too far.
        while (k_ > parity_ && !fits(k_))
            k_ -= 2;
        return k_;
    }
    std::int64_t estimate() const
    {
        std::int64_t k = static_cast<std::int64_t>(std::sqrt(static_cast<double>(rhs_) / static_cast<double>(b2_)));
        k = std::clamp<std::int64_t>(k, parity_, a_ - 1);
        return k - ((k - parity_) & 1);
    }

    std::int64_t top_, a_;
    std::uint64_t b2_, a2_;
    std::int64_t cy_, parity_, cap_;
    std::int64_t row_ = 0;
    std::int64_t k_;
    Wide rhs_ = 0;
};

// The same rows of a box whose sides are below 2^15, one after another from
// the top by additions in 64 bits: from one row to the next, a^2 (b^2 - dy^2)
// grows by a^2 (4 - 4 dy), and each step of k by 2 takes b^2 (4 k + 4) of it,
// both amounts changing by a constant from one row or step to the next (no
// product or square root a row, which is what the ellipses of the window's
// picture gain from, see docs/performance.md). A row that does not follow the
// last one starts afresh from the products of the row above it.
class SteppedHalfWidths {
public:
    explicit SteppedHalfWidths(const Box& box)
        : exact_(box, box.width()), top_(box.top), a_(box.width()), a2_(a_ * a_), b_(box.height()),
          b2_(b_ * b_), cy_(box.top + box.bottom), parity_((a_ - 1) & 1)
    {
        startAbove();
    }

    std::int64_t at(std::int64_t y)
    {
        if (y < top_) {
            startAbove();
            return noPixels;
        }
        // Asked once, for the row above the first one wanted: from the top the
        // rows follow on; from further down they start from that row's exact width.
        if (y != next_) {
            const std::int64_t k = exact_.search(2 * (y - 1) + 1 - cy_);
            startAt(y, k, -exact_.slack());
        }
        std::int64_t k;
        next(&k, 1);
        return k;
    }

    // The half width of the rows that span the whole box.
    std::int64_t wholeWidth() const { return a_ - 1; }

    // The half widths of the count rows after the last one.
    void next(std::int64_t* widths, std::int64_t count)
    {
        // Local copies, which the compiler keeps in registers.
        std::int64_t k = k_;
        std::int64_t slack = slack_ + gain_;
        std::int64_t gain = gain_ - 8 * a2_;
        std::int64_t cost = cost_;
        for (std::int64_t j = 0; j < count; ++j) {
            while (slack >= cost) {
                slack -= cost;
                cost += 8 * b2_;
                k += 2;
            }
            widths[j] = k;
            slack += gain;
            gain -= 8 * a2_;
        }
        k_ = k;
        gain_ = gain + 8 * a2_;
        slack_ = slack - gain_;
        cost_ = cost;
        next_ += count;
    }

private:
    static std::int64_t square(std::int64_t v) { return v * v; }

    // The row above the top with the least half width: a^2 (b^2 - (b + 1)^2) - k^2 b^2.
    void startAbove() { startAt(top_, parity_, a2_ * (2 * b_ + 1) + square(parity_) * b2_); }

    // Continues at row y from half width k of the row above, whose slack is
    // a^2 (b^2 - dy^2) - k^2 b^2 = -deficit (negative above the top).
    void startAt(std::int64_t y, std::int64_t k, std::int64_t deficit)
    {
        next_ = y;
        k_ = k;
        slack_ = -deficit;
        gain_ = 4 * a2_ * (cy_ - 2 * y);  // a^2 (4 - 4 dy) for row y
        cost_ = b2_ * (4 * k + 4);
    }

    HalfWidths exact_;
    std::int64_t top_, a_, a2_, b_, b2_, cy_, parity_;
    std::int64_t next_ = 0;  // the row that follows from the last one
    std::int64_t k_ = 0, slack_ = 0;
    std::int64_t gain_ = 0;  // what the next row adds to the slack
    std::int64_t cost_ = 0;  // what the next step of k takes from it
};

// Which rows of the upper half fill computes: those wanted for themselves, and
// those whose mirror image, another row, is wanted. Rows y and mirrorSum - y
// are each other's mirror images; with an odd height, the middle row is its own.
struct UpperRows {
    std::int64_t mirrorSum;
    std::int64_t middle;  // the upper half's last row
    std::int64_t ownFirst, ownLast;
    std::int64_t mirroredFirst, mirroredLast;

    // The upper rows of the box's ellipse for a sink that wants rows top to bottom.
    UpperRows(const Box& box, std::int64_t top, std::int64_t bottom)
        : mirrorSum(box.top + box.bottom - 1), middle(mirrorSum >> 1), ownFirst(top),
          ownLast(std::min(bottom, middle)), mirroredFirst(mirrorSum - bottom),
          // The middle row is another row's mirror image only where the height is even.
          mirroredLast(std::min(mirrorSum - top, (mirrorSum - 1) >> 1))
    {
    }

    bool own(std::int64_t y) const { return y >= ownFirst && y <= ownLast; }
    bool mirrored(std::int64_t y) const { return y >= mirroredFirst && y <= mirroredLast; }
};

// The outline is the part of the ellipse's region that has a neighbour above,
// below or beside it outside the region; the rest is the interior. In half
// widths: a row's interior reaches as far as the rows above and below reach and
// one pixel less than its own row; in the upper half, the row below reaches at
// least as far as the row itself (the middle row's is its mirror image or the
// row above), so the row above and the row itself decide. The top left quarter
// of a 16 x 9 box, down to its middle row:
//
//   ....####
//   ..##oooo
//   .#oooooo     # outline
//   #ooooooo     o interior
//   #ooooooo
//
// A doubled centre X is column (X - 1) / 2: every X here is odd, as k has the
// parity of a - 1, so the halving is exact and a shift serves, also below zero.
// Upper row y with half width here, below the row with half width above, goes
// to rows as itself (Own), as its mirror image (Mirrored), or both.
template <bool Own, bool Mirrored, RowSink Rows>
void putRow(Rows& rows, std::int64_t cx, std::int64_t mirrorSum, std::int64_t y, std::int64_t here, std::int64_t above)
{
    const std::int64_t mirror = mirrorSum - y;
    // Runs are symmetric: a run's columns first and last are first and
    // (cx - 1) - first on the other side.
    const std::int64_t outerFirst = (cx - 1 - here) >> 1, outerLast = cx - 1 - outerFirst;
    const std::int64_t inner = std::min(here - 2, above);
    if (inner < 0) {
        if constexpr (Own)
            rows.setWhole(y, outerFirst, outerLast);
        if constexpr (Mirrored)
            rows.setWhole(mirror, outerFirst, outerLast);
        return;
    }
    const std::int64_t leftLast = (cx - 3 - inner) >> 1, rightFirst = cx - 1 - leftLast;
    const std::int64_t interiorFirst = leftLast + 1, interiorLast = rightFirst - 1;
    if constexpr (Own && Mirrored) {
        // In one call: a one-pixel pen writes the two rows at once.
        rows.setOutlineAndMirror(y, mirror, outerFirst, leftLast, rightFirst, outerLast);
        rows.setInteriorAndMirror(y, mirror, interiorFirst, interiorLast);
    } else {
        const std::int64_t row = Own ? y : mirror;
        rows.setOutline(row, outerFirst, leftLast, rightFirst, outerLast);
        rows.setInterior(row, interiorFirst, interiorLast);
    }
}

// Upper rows first to last, each wanted as Own and Mirrored say, below the row
// whose half width is above; returns the last row's half width.
template <bool Own, bool Mirrored, typename HalfWidthRows, RowSink Rows>
std::int64_t putRows(HalfWidthRows& halfWidths, Rows& rows, const Box& box, const UpperRows& upper,
                     std::int64_t first, std::int64_t last, std::int64_t above)
{
    const std::int64_t cx = box.left + box.right;
    // The half widths of a batch of rows first, then their runs: neither loop
    // has to keep the other's values in registers (measured together with the
    // mirrored rows written at once, see docs/performance.md).
    constexpr std::int64_t batch = 64;
    std::int64_t widths[batch];
    for (std::int64_t from = first; from <= last; from += batch) {
        const std::int64_t count = std::min(batch, last - from + 1);
        halfWidths.next(widths, count);
        // The middle row spans the whole box, as the formula does not give
        // where the height is even, so that the curve touches both sides.
        if (upper.middle >= from && upper.middle < from + count)
            widths[upper.middle - from] = halfWidths.wholeWidth();
        for (std::int64_t j = 0; j < count; ++j) {
            putRow<Own, Mirrored>(rows, cx, upper.mirrorSum, from + j, widths[j], above);
            above = widths[j];
        }
    }
    return above;
}

// Upper rows first to last, each wanted for itself, for its mirror image or
// both, in stretches over which what is wanted does not change.
template <typename HalfWidthRows, RowSink Rows>
void walk(HalfWidthRows& halfWidths, Rows& rows, const Box& box, const UpperRows& upper, std::int64_t first,
          std::int64_t last)
{
    std::int64_t above = halfWidths.at(first - 1);
    for (std::int64_t from = first; from <= last;) {
        std::int64_t end = last + 1;  // where the stretch from `from` ends, excluded
        for (const std::int64_t change :
             {upper.ownFirst, upper.ownLast + 1, upper.mirroredFirst, upper.mirroredLast + 1})
            if (change > from && change < end)
                end = change;
        if (upper.own(from) && upper.mirrored(from))
            above = putRows<true, true>(halfWidths, rows, box, upper, from, end - 1, above);
        else if (upper.own(from))
            above = putRows<true, false>(halfWidths, rows, box, upper, from, end - 1, above);
        else
            above = putRows<false, true>(halfWidths, rows, box, upper, from, end - 1, above);
        from = end;
    }
}

// A row below the middle is the mirror image of one above it, the rows around
// each being mirrored too, so only the upper half's rows are computed: each
// serves its own row and its mirror image, where they lie among rows' rows.
template <typename HalfWidthRows, RowSink Rows>
void fill(const Box& box, HalfWidthRows& halfWidths, Rows& rows)
{
    if (rows.top() > rows.bottom())
        return;
    const UpperRows upper(box, rows.top(), rows.bottom());
    const bool anyOwn = upper.ownFirst <= upper.ownLast;
    const bool anyMirrored = upper.mirroredFirst <= upper.mirroredLast;
    if (!anyOwn && !anyMirrored)
        return;
    if (!anyOwn) {
        walk(halfWidths, rows, box, upper, upper.mirroredFirst, upper.mirroredLast);
    } else if (!anyMirrored) {
        walk(halfWidths, rows, box, upper, upper.ownFirst, upper.ownLast);
    } else {
        // Rows on both sides of the middle: the own rows end at the middle and
        // the mirrored ones start at or above it, so the two meet and one walk
        // takes them all.
        walk(halfWidths, rows, box, upper, std::min(upper.ownFirst, upper.mirroredFirst),
             std::max(upper.ownLast, upper.mirroredLast));
    }
}

// Any other sink takes the rows through fill.
template <RowSink Rows>
bool drawnInside(const Box&, Rows&)
{
    return false;
}

// A one-pixel pen's ellipse whose box lies inside the picture, written pixel by
// pixel as its half widths step, with no batch of rows and no cut (the gain is
// in docs/performance.md). In the upper half a row's left outline run reaches
// from its own half width in to two units beyond the row above's, or is its
// one outermost pixel where the half width did not grow: so each step of the
// half width writes one pixel on either side of the row and of its mirror
// image, and a row without a step writes its outermost ones. The top row
// (one piece across) and the middle one (the whole box's width) go through
// putRow. Declines a box whose top row is one pixel, the same on either side.
template <bool Xor>
[[gnu::flatten]] bool drawnInside(const Box& box, OnePixelRows<Xor>& rows)
{
    static_assert(Picture::MaxSide < steppedLimit, "a box inside the picture is small enough to step");
    if (!rows.boxInside())
        return false;
    const std::int64_t a = box.width(), b = box.height();
    const std::int64_t cx = box.left + box.right, mirrorSum = box.top + box.bottom - 1, middle = mirrorSum >> 1;
    const bool evenHeight = (b & 1) == 0;  // the middle row has a mirror image of its own
    auto putMiddle = [&](std::int64_t above) {
        if (evenHeight)
            putRow<true, true>(rows, cx, mirrorSum, middle, a - 1, above);
        else
            putRow<true, false>(rows, cx, mirrorSum, middle, a - 1, above);
    };
    if (middle == box.top) {
        putMiddle(noPixels);
        return true;
    }
    const std::int64_t a2 = a * a, b2 = b * b;
    const std::int64_t parity = (a - 1) & 1;
    // A half width of 0 in the top row, b^2 (2^2) > a^2 (b^2 - (b - 1)^2).
    if (parity == 0 && 4 * b2 > a2 * (2 * b - 1))
        return false;
    // The stepping of SteppedHalfWidths, from the row above the top, with
    // what the slack leaves after the next step's cost: the step is taken
    // while that is not negative, the sign its subtraction sets.
    std::int64_t k = parity;
    std::int64_t cost = b2 * (4 * k + 4);
    std::int64_t spare = -(a2 * (2 * b + 1) + parity * b2) + 4 * a2 * b - cost;
    std::int64_t gain = 4 * a2 * (b - 2);
    const std::int64_t gainStep = 8 * a2, costStep = 8 * b2;
    while (spare >= 0) {
        cost += costStep;
        spare -= cost;
        k += 2;
    }
    putRow<true, true>(rows, cx, mirrorSum, box.top, k, noPixels);
    spare += gain;
    gain -= gainStep;

    const RowWriter<Xor>& writer = rows.writer();
    const std::int64_t width = writer.width();
    const StoredPixel pen = writer.pen();
    StoredPixel* up = writer.row(box.top);
    StoredPixel* down = writer.row(mirrorSum - box.top);
    std::int64_t left = (cx - 1 - k) >> 1, right = cx - 1 - left;
    // The rows between the top and the middle; whether the brush paints is
    // fixed for the loop, which, where it does not, keeps no more than the
    // outline's state in registers.
    auto between = [&](auto brushPaints) {
        const StoredPixel brush = writer.brush();
        for (std::int64_t n = middle - box.top - 1; n > 0; --n) {
            up += width;
            down -= width;
            const std::int64_t before = left;
            // Near the middle a row steps once at most: that step is taken by a
            // mask, not a branch; a flatter row's further steps each write the
            // pixel the last one reached. The row's outermost pixels close it.
            const std::int64_t step = ~(spare >> 63);  // all ones where spare >= 0
            cost += costStep & step;
            spare -= cost & step;
            left += step;
            right -= step;
            while (spare >= 0) {
                RowWriter<Xor>::put(up[left], pen);
                RowWriter<Xor>::put(up[right], pen);
                RowWriter<Xor>::put(down[left], pen);
                RowWriter<Xor>::put(down[right], pen);
                cost += costStep;
                spare -= cost;
                --left;
                ++right;
            }
            RowWriter<Xor>::put(up[left], pen);
            RowWriter<Xor>::put(up[right], pen);
            RowWriter<Xor>::put(down[left], pen);
            RowWriter<Xor>::put(down[right], pen);
            if constexpr (brushPaints) {
                // Between the outline's runs: from the row above's outermost
                // pixels where the row grew, else from within its own.
                const std::int64_t first = left != before ? before : before + 1;
                for (std::int64_t x = first; x <= cx - 1 - first; ++x) {
                    RowWriter<Xor>::put(up[x], brush);
                    RowWriter<Xor>::put(down[x], brush);
                }
            }
            spare += gain;
            gain -= gainStep;
        }
    };
    // Only XOR with black leaves the interior as it is.
    if constexpr (Xor) {
        if (!writer.brushPaints()) {
            between(std::false_type{});
            putMiddle(cx - 1 - 2 * left);
            return true;
        }
    }
    between(std::true_type{});
    putMiddle(cx - 1 - 2 * left);
    return true;
}

// Everything is computed from the box's centre, so the figure is symmetric
// about both centre lines.
template <EllipseEngine Engine, RowSink Rows>
void rowsBy(const Box& box, Rows& rows)
{
    if constexpr (Engine == EllipseEngine::stepped) {
        SteppedHalfWidths halfWidths(box);
        fill(box, halfWidths, rows);
    } else {
        // Rows whose runs all lie beyond the columns that rows keeps, on both
        // sides, are alike: their left run ends left of the first column and
        // their right run starts right of the last, which holds for a half
        // width from cap - 2 up. Capped, most rows of a huge box need no search.
        const std::int64_t cx = box.left + box.right;
        const std::int64_t first = -rows.margin() - 1, last = rows.width() + rows.margin();
        std::int64_t cap = std::max({cx - 2 - 2 * first, 2 * last + 1 - cx, std::int64_t{0}}) + 2;
        cap += (cap - box.width() + 1) & 1;  // the parity of a - 1
        HalfWidths halfWidths(box, cap);
        fill(box, halfWidths, rows);
    }
}

}  // namespace

template <RowSink Rows>
void ellipseRows(const Box& box, Rows& rows)
{
    if (drawnInside(box, rows))
        return;
    if (box.width() < steppedLimit && box.height() < steppedLimit)
        rowsBy<EllipseEngine::stepped>(box, rows);
    else
        rowsBy<EllipseEngine::exact>(box, rows);
}

template <EllipseEngine Engine>
void ellipseRowsBy(const Box& box, FigureRows& rows)
{
    rowsBy<Engine>(box, rows);
}

template void ellipseRows(const Box&, FigureRows&);
template void ellipseRows(const Box&, OnePixelRows<false>&);
template void ellipseRows(const Box&, OnePixelRows<true>&);
template void ellipseRowsBy<EllipseEngine::stepped>(const Box&, FigureRows&);
template void ellipseRowsBy<EllipseEngine::exact>(const Box&, FigureRows&);
