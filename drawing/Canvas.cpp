#include "Canvas.h"

#include "Errors.h"

#include <algorithm>
#include <cmath>

// Coordinates come as 32-bit values, but differences and doubled coordinates do
// not fit in 32 bits, and some products need 128: the arithmetic is done in 64
// and 128 bits throughout, so that no corner of the 32-bit range overflows.
namespace {

using i64 = std::int64_t;
using u64 = std::uint64_t;
using i128 = __int128;
using u128 = unsigned __int128;

constexpr int maxPenWidth = 64;

// Half the width, in doubled units, of an ellipse's row: the largest k with the
// parity of a - 1 and k^2 b^2 <= a^2 (b^2 - dy^2). a and b are the box's width
// and height, dy the row's distance from the centre in doubled units (|dy| < b).
// Returns -1 when no such k exists. `hint` is a nearby answer, usually the
// previous row's, which keeps the search to a step or two.
i64 ellipseHalfWidth(i64 a, i64 b, i64 dy, i64 hint)
{
    const u64 b2 = static_cast<u64>(b) * static_cast<u64>(b);
    const u64 rest = b2 - static_cast<u64>(dy) * static_cast<u64>(dy);
    const u128 rhs = static_cast<u128>(static_cast<u64>(a) * static_cast<u64>(a)) * rest;
    auto fits = [&](i64 k) {
        const u64 k2 = static_cast<u64>(k) * static_cast<u64>(k);
        return static_cast<u128>(k2) * b2 <= rhs;
    };
    auto estimate = [&] {
        const double k = std::sqrt(static_cast<double>(rhs)) / static_cast<double>(b);
        return std::clamp<i64>(static_cast<i64>(k), 0, a - 1);
    };
    // Step from the hint towards the answer; past a few steps, jump to the
    // estimate, which is off by a step at most.
    i64 k = (hint >= 0 && hint < a) ? hint : estimate();
    for (int steps = 0; k > 0 && !fits(k); ++steps)
        k = steps == 4 ? estimate() : k - 1;
    for (int steps = 0; k + 1 < a && fits(k + 1); ++steps)
        k = steps == 4 ? std::max(k, estimate()) : k + 1;
    while (k > 0 && !fits(k))
        --k;
    if (((k ^ (a - 1)) & 1) != 0)
        --k;
    return k;
}

}  // namespace

Canvas::Canvas(Picture& picture)
    : picture_(picture), penStored_(toStored(clBlack)), brushStored_(toStored(clWhite))
{
    setPenWidth(1);
}

void Canvas::setPenColor(TColor c)
{
    penColor_ = c & 0xFFFFFF;
    penStored_ = toStored(penColor_);
}

void Canvas::setBrushColor(TColor c)
{
    brushColor_ = c & 0xFFFFFF;
    brushStored_ = toStored(brushColor_);
}

// The pen's footprint around one pixel of a thin figure: the pixels whose
// centres lie within half the width of the pen's centre. An odd pen is centred
// on the pixel, an even one on its top-left corner, so a pen of width w covers
// exactly w rows and w columns:
//
//   width 2   width 3   width 4
//    ##        ###       .##.
//    #@        #@#       ####
//              ###       ##@#
//                        .##.
void Canvas::setPenWidth(int width)
{
    penWidth_ = std::clamp(width, 1, maxPenWidth);
    const int w = penWidth_;
    const int offset = w % 2;
    const int reach = w / 2 + 1;
    footprint_.clear();
    for (int dy = -reach; dy <= reach; ++dy) {
        int lo = 1, hi = 0;
        for (int dx = -reach; dx <= reach; ++dx) {
            const int ex = 2 * dx + 1 - offset;
            const int ey = 2 * dy + 1 - offset;
            if (ex * ex + ey * ey <= w * w) {
                if (lo > hi)
                    lo = dx;
                hi = dx;
            }
        }
        if (lo <= hi)
            footprint_.push_back(FootprintRow{dy, lo, hi});
    }
    margin_ = reach;
}

void Canvas::requireDrawing() const
{
    if (refused_)
        throw EInvalidOperation("Canvas does not allow drawing");
}

void Canvas::notifyChanged()
{
    if (changed_)
        changed_();
}

void Canvas::paintSpan(i64 y, i64 x0, i64 x1, bool withPen)
{
    if (y < 0 || y >= picture_.Height())
        return;
    x0 = std::max<i64>(x0, 0);
    x1 = std::min<i64>(x1, picture_.Width() - 1);
    if (x0 > x1)
        return;
    StoredPixel* p = picture_.row(static_cast<int>(y));
    const StoredPixel stored = withPen ? penStored_ : brushStored_;
    if (penMode_ == PenMode::pmXor) {
        const StoredPixel bits = stored & 0x00FFFFFFu;
        if (bits == 0)
            return;
        for (i64 x = x0; x <= x1; ++x)
            p[x] ^= bits;
    } else {
        std::fill(p + x0, p + x1 + 1, stored);
    }
}

void Canvas::paintThinRow(i64 y, const Row& row)
{
    for (int i = 0; i < row.runs; ++i)
        paintSpan(y, row.lo[i], row.hi[i], true);
    if (row.interiorLo <= row.interiorHi)
        paintSpan(y, row.interiorLo, row.interiorHi, false);
}

// Walks the digital line from `from` towards `to`, one pixel per step along the
// axis with the larger difference, and hands each pixel with its column in
// [xLo, xHi] and its row in [yLo, yHi] to `visit`. The pixel of step i is found
// from i alone, so the walk can start where the clip window begins, however far
// away the line starts.
template <typename Visit>
void walkLine(Point from, Point to, bool includeEnd, i64 xLo, i64 xHi, i64 yLo, i64 yHi, Visit visit)
{
    const i64 dx = i64{to.x} - from.x;
    const i64 dy = i64{to.y} - from.y;
    const i64 adx = dx < 0 ? -dx : dx;
    const i64 ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const i64 major = xMajor ? adx : ady;
    const i64 minor = xMajor ? ady : adx;
    if (major == 0)
        return;
    const i64 lastStep = includeEnd ? major : major - 1;
    const i64 majorStart = xMajor ? from.x : from.y;
    const i64 minorStart = xMajor ? from.y : from.x;
    const i64 majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const i64 minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const i64 clipLo = xMajor ? xLo : yLo;
    const i64 clipHi = xMajor ? xHi : yHi;
    const i64 minorLo = xMajor ? yLo : xLo;
    const i64 minorHi = xMajor ? yHi : xHi;

    // Steps whose major coordinate lies inside the clip window.
    i64 first = majorSign > 0 ? clipLo - majorStart : majorStart - clipHi;
    i64 last = majorSign > 0 ? clipHi - majorStart : majorStart - clipLo;
    first = std::max<i64>(first, 0);
    last = std::min(last, lastStep);
    if (first > last)
        return;

    // Minor offset of step i: floor((2 i minor + major) / (2 major)), rounding
    // to the nearer pixel; kept as a quotient and remainder from step to step.
    const i64 denominator = 2 * major;
    const i128 numerator = static_cast<i128>(2) * first * minor + major;
    i64 offset = static_cast<i64>(numerator / denominator);
    i64 remainder = static_cast<i64>(numerator % denominator);
    i64 m = majorStart + majorSign * first;
    for (i64 i = first; i <= last; ++i) {
        const i64 n = minorStart + minorSign * offset;
        if (n >= minorLo && n <= minorHi) {
            if (xMajor)
                visit(m, n);
            else
                visit(n, m);
        }
        m += majorSign;
        remainder += 2 * minor;
        if (remainder >= denominator) {
            remainder -= denominator;
            ++offset;
        }
    }
}

void Canvas::moveTo(std::int32_t x, std::int32_t y)
{
    requireDrawing();
    position_ = Point{x, y};
}

void Canvas::lineTo(std::int32_t x, std::int32_t y)
{
    requireDrawing();
    const Point from = position_;
    const Point to{x, y};
    const i64 width = picture_.Width();
    const i64 height = picture_.Height();
    if (penWidth_ == 1) {
        // The end point is not painted, so lines drawn end to end share no pixel.
        walkLine(from, to, false, 0, width - 1, 0, height - 1,
                 [&](i64 px, i64 py) { paintSpan(py, px, px, true); });
    } else if (from != to) {
        // A wide pen covers the end point too, which gives the band its round end.
        const i64 top = std::max<i64>(std::min(from.y, to.y), -margin_);
        const i64 bottom = std::min<i64>(std::max(from.y, to.y), height - 1 + margin_);
        beginRows(top, bottom);
        walkLine(from, to, true, -margin_, width - 1 + margin_, -margin_, height - 1 + margin_,
                 [&](i64 px, i64 py) {
                     Row& row = rowAt(py);
                     if (row.runs == 0) {
                         row.runs = 1;
                         row.lo[0] = row.hi[0] = px;
                     } else {
                         row.lo[0] = std::min(row.lo[0], px);
                         row.hi[0] = std::max(row.hi[0], px);
                     }
                 });
        paintWideRows();
    }
    position_ = to;
    notifyChanged();
}

void Canvas::rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    requireDrawing();
    const Box box = boxFromCorners(x1, y1, x2, y2);
    if (!box.empty()) {
        drawFigure(box, [&box](i64 y, Row& row) {
            const i64 left = box.left;
            const i64 right = box.right - 1;
            if (y == box.top || y == box.bottom - 1 || right - left < 2) {
                row.runs = 1;
                row.lo[0] = left;
                row.hi[0] = right;
                return;
            }
            row.runs = 2;
            row.lo[0] = row.hi[0] = left;
            row.lo[1] = row.hi[1] = right;
            row.interiorLo = left + 1;
            row.interiorHi = right - 1;
        });
    }
    notifyChanged();
}

// The ellipse inscribed in the box: the pixels whose centres lie inside it, with
// the middle row or rows always spanning the box and every row holding at least
// its middle pixel or pair, so the curve touches all four sides of even a very
// flat box. The outline is the part of that region with a neighbour above,
// below or beside it outside the region; the rest is the interior. Everything
// is computed in doubled units from the box's centre, so the figure is
// symmetric about both centre lines.
void Canvas::ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    requireDrawing();
    const Box box = boxFromCorners(x1, y1, x2, y2);
    if (!box.empty()) {
        const i64 a = box.width();
        const i64 b = box.height();
        const i64 cx = box.left + box.right;
        const i64 cy = box.top + box.bottom;
        const i64 parity = (a - 1) & 1;
        i64 hint = -1;
        auto halfWidth = [&](i64 y) -> i64 {
            if (y < box.top || y >= box.bottom)
                return -2;
            const i64 dy = 2 * y + 1 - cy;
            if (dy >= -1 && dy <= 1)
                return a - 1;
            hint = ellipseHalfWidth(a, b, dy, hint);
            return std::max(hint, parity);
        };
        // A sliding window over the half widths of the rows above, at and below.
        i64 above = 0, here = 0, below = 0, next = 0;
        bool started = false;
        drawFigure(box, [&](i64 y, Row& row) {
            if (!started || y != next) {
                above = halfWidth(y - 1);
                here = halfWidth(y);
                below = halfWidth(y + 1);
                started = true;
            } else {
                above = here;
                here = below;
                below = halfWidth(y + 1);
            }
            next = y + 1;
            const i64 inner = std::min({here - 2, above, below});
            if (inner < 0) {
                row.runs = 1;
                row.lo[0] = (cx - here - 1) / 2;
                row.hi[0] = (cx + here - 1) / 2;
                return;
            }
            row.runs = 2;
            row.lo[0] = (cx - here - 1) / 2;
            row.hi[0] = (cx - inner - 3) / 2;
            row.lo[1] = (cx + inner + 1) / 2;
            row.hi[1] = (cx + here - 1) / 2;
            row.interiorLo = (cx - inner - 1) / 2;
            row.interiorHi = (cx + inner - 1) / 2;
        });
    }
    notifyChanged();
}

void Canvas::fillRect(const TRect& r)
{
    requireDrawing();
    const i64 left = std::clamp<i64>(r.Left, 0, picture_.Width());
    const i64 right = std::clamp<i64>(r.Right, 0, picture_.Width());
    const i64 top = std::clamp<i64>(r.Top, 0, picture_.Height());
    const i64 bottom = std::clamp<i64>(r.Bottom, 0, picture_.Height());
    // The fill copies the brush whatever the pen's mode.
    for (i64 y = top; y < bottom && left < right; ++y)
        std::fill(picture_.row(static_cast<int>(y)) + left, picture_.row(static_cast<int>(y)) + right, brushStored_);
    notifyChanged();
}

template <typename MakeRow>
void Canvas::drawFigure(const Box& box, MakeRow makeRow)
{
    const i64 height = picture_.Height();
    if (penWidth_ == 1) {
        const i64 top = std::max<i64>(box.top, 0);
        const i64 bottom = std::min<i64>(box.bottom - 1, height - 1);
        for (i64 y = top; y <= bottom; ++y) {
            Row row;
            makeRow(y, row);
            paintThinRow(y, row);
        }
        return;
    }
    const i64 top = std::max<i64>(box.top, -margin_);
    const i64 bottom = std::min<i64>(box.bottom - 1, height - 1 + margin_);
    beginRows(top, bottom);
    for (i64 y = top; y <= bottom; ++y)
        makeRow(y, rowAt(y));
    paintWideRows();
}

void Canvas::beginRows(i64 top, i64 bottom)
{
    const std::size_t needed = static_cast<std::size_t>(picture_.Height() + 2 * margin_);
    if (rows_.size() < needed)
        rows_.resize(needed);
    rowsTop_ = top;
    rowsBottom_ = bottom;
    for (i64 y = top; y <= bottom; ++y)
        rowAt(y) = Row{};
}

Canvas::Row& Canvas::rowAt(i64 y) { return rows_[static_cast<std::size_t>(y + margin_)]; }

// Sweeps the pen's footprint along the thin figure held in rows_: each picture
// row gets the union of the thin runs of the rows the footprint reaches from,
// widened by the footprint's extent there. The union is painted once, so no
// pixel changes twice, and the interior is what of the thin interior the band
// leaves uncovered.
void Canvas::paintWideRows()
{
    if (rowsTop_ > rowsBottom_)
        return;
    const i64 width = picture_.Width();
    const i64 height = picture_.Height();
    const i64 first = std::max<i64>(rowsTop_ + footprint_.front().dy, 0);
    const i64 last = std::min<i64>(rowsBottom_ + footprint_.back().dy, height - 1);
    struct Span {
        i64 lo, hi;
    };
    Span spans[2 * (maxPenWidth + 3)];
    for (i64 y = first; y <= last; ++y) {
        int count = 0;
        for (const FootprintRow& f : footprint_) {
            const i64 source = y - f.dy;
            if (source < rowsTop_ || source > rowsBottom_)
                continue;
            const Row& row = rowAt(source);
            for (int i = 0; i < row.runs; ++i) {
                // Runs far outside the picture are cut where the footprint can no longer reach it.
                const i64 lo = std::clamp<i64>(row.lo[i], -margin_ - 1, width + margin_);
                const i64 hi = std::clamp<i64>(row.hi[i], -margin_ - 1, width + margin_);
                spans[count++] = Span{lo + f.lo, hi + f.hi};
            }
        }
        if (count == 0)
            continue;
        std::sort(spans, spans + count, [](const Span& l, const Span& r) { return l.lo < r.lo; });
        int merged = 0;
        for (int i = 1; i < count; ++i) {
            if (spans[i].lo <= spans[merged].hi + 1)
                spans[merged].hi = std::max(spans[merged].hi, spans[i].hi);
            else
                spans[++merged] = spans[i];
        }
        count = merged + 1;
        for (int i = 0; i < count; ++i)
            paintSpan(y, spans[i].lo, spans[i].hi, true);

        if (y < rowsTop_ || y > rowsBottom_)
            continue;
        const Row& row = rowAt(y);
        i64 from = std::max<i64>(row.interiorLo, -1);
        const i64 to = std::min<i64>(row.interiorHi, width);
        for (int i = 0; i < count && from <= to; ++i) {
            if (spans[i].hi < from)
                continue;
            if (spans[i].lo > to)
                break;
            if (spans[i].lo > from)
                paintSpan(y, from, spans[i].lo - 1, false);
            from = std::max(from, spans[i].hi + 1);
        }
        if (from <= to)
            paintSpan(y, from, to, false);
    }
}
