// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Ellipse.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace {

using i64 = std::int64_t;
using u64 = std::uint64_t;
using u128 = unsigned __int128;

constexpr i64 noPixels = -2;  // half width of a row outside the box

// The rows of the ellipse inscribed in a box, as half widths in doubled units
// from the box's centre: row y holds the pixels whose doubled centre 2x + 1
// lies within k of cx = left + right. k is the largest value with the parity of
// a - 1 (so that cx +- k is a pixel centre) and k^2 b^2 <= a^2 (b^2 - dy^2),
// a and b being the box's width and height and dy = 2y + 1 - cy the row's
// distance from the centre. The middle row or rows span the whole box, and every
// row holds at least its middle pixel or pair, so that the curve touches all four
// sides of even a very flat box. Exact in 128 bits for every box of the 32-bit range.
//
// Wide is the unsigned type the products are computed in: 64 bits serve while
// both sides of the box are below 2^15, 128 bits for every box beyond. Rows of
// the upper half come in any order; a half width beyond `cap` may be given as
// cap, which saves the search where rows are alike beyond some width.
template <typename Wide>
class HalfWidths {
public:
    HalfWidths(const Box& box, i64 cap)
        : top_(box.top), a_(box.width()), b2_(square(box.height())), a2_(square(a_)), cy_(box.top + box.bottom),
          parity_((a_ - 1) & 1), cap_(std::min(cap, a_ - 1)), k_(parity_)
    {
    }

    i64 at(i64 y)
    {
        row_ = y;
        if (y < top_)
            return noPixels;
        const i64 dy = 2 * y + 1 - cy_;
        if (dy >= -1)
            return cap_;
        rhs_ = static_cast<Wide>(a2_) * (b2_ - square(dy));
        return fits(cap_) ? cap_ : search();
    }
    // The half widths of the count rows after the last one asked for.
    void next(i64* widths, i64 count)
    {
        for (i64 j = 0; j < count; ++j)
            widths[j] = at(row_ + 1);
    }

    // The largest k that fits row dy, from the last one found.
    i64 search(i64 dy)
    {
        rhs_ = static_cast<Wide>(a2_) * (b2_ - square(dy));
        return search();
    }

    // What of a^2 (b^2 - dy^2) the last row's half width k leaves: a^2 (b^2 - dy^2) - k^2 b^2.
    Wide slack() const { return rhs_ - static_cast<Wide>(square(k_)) * b2_; }

private:
    static u64 square(i64 v) { return static_cast<u64>(v) * static_cast<u64>(v); }
    bool fits(i64 k) const { return static_cast<Wide>(square(k)) * b2_ <= rhs_; }
    i64 search()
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
    i64 estimate() const
    {
        i64 k = static_cast<i64>(std::sqrt(static_cast<double>(rhs_) / static_cast<double>(b2_)));
        k = std::clamp<i64>(k, parity_, a_ - 1);
        return k - ((k - parity_) & 1);
    }

    i64 top_, a_;
    u64 b2_, a2_;
    i64 cy_, parity_, cap_;
    i64 row_ = 0;
    i64 k_;
    Wide rhs_ = 0;
};

// The same rows of a box whose sides are below 2^15, one after another from
// the top by additions in 64 bits: from one row to the next, a^2 (b^2 - dy^2)
// grows by a^2 (4 - 4 dy), and each step of k by 2 takes b^2 (4 k + 4) of it,
// both amounts changing by a constant from one row or step to the next. A row
// that does not follow the last one starts afresh from the products.
class SteppedHalfWidths {
public:
    explicit SteppedHalfWidths(const Box& box)
        : exact_(box, box.width()), top_(box.top), a_(box.width()), a2_(a_ * a_), b_(box.height()),
          b2_(b_ * b_), cy_(box.top + box.bottom), middle_((cy_ - 1) >> 1), parity_((a_ - 1) & 1)
    {
        startAbove();
    }

    i64 at(i64 y)
    {
        if (y < top_) {
            startAbove();
            return noPixels;
        }
        if (y != next_) {
            const i64 dy = 2 * y + 1 - cy_;
            const i64 k = exact_.search(dy);
            startAt(y + 1, k, -static_cast<i64>(exact_.slack()));
            return y == middle_ ? a_ - 1 : k;
        }
        i64 k;
        next(&k, 1);
        return k;
    }

    // The half widths of the count rows after the last one.
    void next(i64* widths, i64 count)
    {
        i64 k = k_, slack = slack_ + gain_, gain = gain_ - 8 * a2_, cost = cost_;
        for (i64 j = 0; j < count; ++j) {
            while (slack >= cost) {
                slack -= cost;
                cost += 8 * b2_;
                k += 2;
            }
            widths[j] = k;
            slack += gain;
            gain -= 8 * a2_;
        }
        k_ = k, gain_ = gain + 8 * a2_, slack_ = slack - gain_, cost_ = cost;
        if (middle_ >= next_ && middle_ < next_ + count)
            widths[middle_ - next_] = a_ - 1;
        next_ += count;
    }

private:
    static i64 square(i64 v) { return v * v; }

    // The row above the top with the least half width: a^2 (b^2 - (b + 1)^2) - k^2 b^2.
    void startAbove() { startAt(top_, parity_, a2_ * (2 * b_ + 1) + square(parity_) * b2_); }

    // Continues at row y from half width k of the row above, whose slack is
    // a^2 (b^2 - dy^2) - k^2 b^2 = -deficit (negative above the top).
    void startAt(i64 y, i64 k, i64 deficit)
    {
        next_ = y;
        k_ = k;
        slack_ = -deficit;
        gain_ = 4 * a2_ * (cy_ - 2 * y);  // a^2 (4 - 4 dy) for row y
        cost_ = b2_ * (4 * k + 4);
    }

    HalfWidths<u64> exact_;
    i64 top_, a_, a2_, b_, b2_, cy_, middle_, parity_;
    i64 next_ = 0;  // the row that follows from the last one
    i64 k_ = 0, slack_ = 0;
    i64 gain_ = 0;  // what the next row adds to the slack
    i64 cost_ = 0;  // what the next step of k takes from it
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
// A row below the middle is the mirror image of one above it, the rows around
// each being mirrored too, so only the upper half's rows are computed: each
// serves its own row and its mirror image, where they lie among rows' rows.
template <typename HalfWidthRows, typename Rows>
void fill(const Box& box, HalfWidthRows& halfWidths, Rows& rows)
{
    const i64 cx = box.left + box.right;
    const i64 mirrorSum = box.top + box.bottom - 1;  // rows y and mirrorSum - y are alike
    const i64 middle = mirrorSum >> 1;              // the upper half's last row
    const i64 top = rows.top(), bottom = rows.bottom();
    // Upper row y with half width here, below the row with half width above,
    // put into out where it (own) or its mirror image (mirrored) is wanted.
    auto put = [&](auto& out, auto own, auto mirrored, i64 y, i64 here, i64 above) {
        const i64 inner = std::min(here - 2, above);
        // Runs are symmetric: a run's columns first and last are first and
        // (cx - 1) - first on the other side.
        const i64 outerFirst = (cx - 1 - here) >> 1, outerLast = cx - 1 - outerFirst;
        const i64 mirror = mirrorSum - y;
        if (inner < 0) {
            if constexpr (own)
                out.setWhole(y, outerFirst, outerLast);
            if constexpr (mirrored)
                out.setWhole(mirror, outerFirst, outerLast);
            return;
        }
        const i64 leftLast = (cx - 3 - inner) >> 1, rightFirst = cx - 1 - leftLast;
        const i64 interiorFirst = leftLast + 1, interiorLast = rightFirst - 1;
        // Rows that take a row and its mirror image in one call (a one-pixel
        // pen writes the two at once) get them so.
        if constexpr (own && mirrored && requires { out.setOutlines(y, mirror, 0, 0, 0, 0); }) {
            out.setOutlines(y, mirror, outerFirst, leftLast, rightFirst, outerLast);
            out.setInteriors(y, mirror, interiorFirst, interiorLast);
            return;
        }
        if constexpr (own) {
            out.setOutline(y, outerFirst, leftLast, rightFirst, outerLast);
            out.setInterior(y, interiorFirst, interiorLast);
        }
        if constexpr (mirrored) {
            out.setOutline(mirror, outerFirst, leftLast, rightFirst, outerLast);
            out.setInterior(mirror, interiorFirst, interiorLast);
        }
    };
    // Upper rows first to last; the row above carries from one stretch to the next.
    i64 above = 0;
    auto stretch = [&](auto own, auto mirrored, i64 first, i64 last) {
        // The half widths of a batch of rows first, then their runs: neither
        // loop has to keep the other's values in registers.
        constexpr i64 batch = 64;
        i64 widths[batch];
        i64 aboveRow = above;
        for (i64 from = first; from <= last; from += batch) {
            const i64 count = std::min(batch, last - from + 1);
            halfWidths.next(widths, count);
            for (i64 j = 0; j < count; ++j) {
                put(rows, own, mirrored, from + j, widths[j], aboveRow);
                aboveRow = widths[j];
            }
        }
        above = aboveRow;
    };
    // The upper rows whose mirror image is another row and is wanted.
    const i64 mirroredFirst = mirrorSum - bottom;
    const i64 mirroredLast = std::min(mirrorSum - top, (mirrorSum - 1) >> 1);
    auto walk = [&](i64 first, i64 last) {
        above = halfWidths.at(first - 1);
        // Stretches over which neither kind of wanted row changes.
        for (i64 from = first; from <= last;) {
            i64 end = last + 1;  // where the stretch from `from` ends, excluded
            for (const i64 cut : {top, bottom + 1, mirroredFirst, mirroredLast + 1})
                if (cut > from && cut < end)
                    end = cut;
            const i64 to = end - 1;
            const bool own = from >= top && from <= bottom;
            const bool mirrored = from >= mirroredFirst && from <= mirroredLast;
            if (own && mirrored)
                stretch(std::true_type{}, std::true_type{}, from, to);
            else if (own)
                stretch(std::true_type{}, std::false_type{}, from, to);
            else if (mirrored)
                stretch(std::false_type{}, std::true_type{}, from, to);
            else
                stretch(std::false_type{}, std::false_type{}, from, to);
            from = end;
        }
    };
    if (top > bottom)
        return;
    // The upper rows wanted for themselves, and those wanted for their mirror
    // images; a huge box may leave a long gap between the two.
    i64 first1 = top, last1 = std::min(bottom, middle);
    i64 first2 = mirrorSum - bottom, last2 = std::min(mirrorSum - top, middle);
    if (first1 > last1) {
        walk(first2, last2);
    } else if (first2 > last2) {
        walk(first1, last1);
    } else if (first2 <= last1 + 1 && first1 <= last2 + 1) {
        walk(std::min(first1, first2), std::max(last1, last2));
    } else {
        if (first2 < first1) {
            std::swap(first1, first2);
            std::swap(last1, last2);
        }
        walk(first1, last1);
        walk(first2, last2);
    }
}

}  // namespace

// Everything is computed from the box's centre, so the figure is symmetric
// about both centre lines.
template <typename Rows>
void ellipseRows(const Box& box, Rows& rows)
{
    if (box.width() < (i64{1} << 15) && box.height() < (i64{1} << 15)) {
        SteppedHalfWidths halfWidths(box);
        fill(box, halfWidths, rows);
        return;
    }
    // Rows whose runs all lie beyond the columns that rows keeps, on both
    // sides, are alike: their left run ends left of the first column and their
    // right run starts right of the last, which holds for a half width from
    // cap - 2 up.
    const i64 cx = box.left + box.right;
    const i64 first = -rows.reach() - 1, last = rows.width() + rows.reach();
    i64 cap = std::max({cx - 2 - 2 * first, 2 * last + 1 - cx, i64{0}}) + 2;
    cap += (cap - box.width() + 1) & 1;  // the parity of a - 1
    HalfWidths<u128> halfWidths(box, cap);
    fill(box, halfWidths, rows);
}

template void ellipseRows(const Box&, FigureRows&);
template void ellipseRows(const Box&, OnePixelRows<false>&);
template void ellipseRows(const Box&, OnePixelRows<true>&);
