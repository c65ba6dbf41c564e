#include "Canvas.h"

#include "Errors.h"

#include <algorithm>
#include <array>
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
constexpr i64 noPixels = -2;  // half width of a row outside an ellipse's box

template <typename Int>
Int ceilDiv(Int a, Int b)  // b > 0
{
    const Int q = a / b;
    return (a % b > 0) ? q + 1 : q;
}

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
// both sides of the box are below 2^15, 128 bits for every box beyond.
template <typename Wide>
class EllipseRows {
public:
    explicit EllipseRows(const Box& box)
        : top_(box.top), bottom_(box.bottom), a_(box.width()), b2_(square(box.height())), a2_(square(a_)),
          cy_(box.top + box.bottom), parity_((a_ - 1) & 1), k_(parity_)
    {
    }

    i64 halfWidth(i64 y)
    {
        if (y < top_ || y >= bottom_)
            return noPixels;
        const i64 dy = 2 * y + 1 - cy_;
        if (dy >= -1 && dy <= 1)
            return a_ - 1;
        rhs_ = static_cast<Wide>(a2_) * (b2_ - square(dy));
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

private:
    static u64 square(i64 v) { return static_cast<u64>(v) * static_cast<u64>(v); }
    bool fits(i64 k) const { return static_cast<Wide>(square(k)) * b2_ <= rhs_; }
    i64 estimate() const
    {
        i64 k = static_cast<i64>(std::sqrt(static_cast<double>(rhs_) / static_cast<double>(b2_)));
        k = std::clamp<i64>(k, parity_, a_ - 1);
        return k - ((k - parity_) & 1);
    }

    i64 top_, bottom_, a_;
    u64 b2_, a2_;
    i64 cy_, parity_;
    i64 k_;
    Wide rhs_ = 0;
};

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

// Bounds are a column and row block with exclusive right and bottom edges, in
// the plane; the part inside the picture is kept.
void Canvas::notifyChanged(i64 left, i64 top, i64 right, i64 bottom)
{
    left = std::clamp<i64>(left, 0, picture_.Width());
    right = std::clamp<i64>(right, left, picture_.Width());
    top = std::clamp<i64>(top, 0, picture_.Height());
    bottom = std::clamp<i64>(bottom, top, picture_.Height());
    if (left == right || top == bottom)
        left = right = top = bottom = 0;
    changedArea_ = TRect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                         static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
    if (changed_)
        changed_();
}

void Canvas::notifyBox(const Box& box)
{
    if (box.empty()) {
        notifyChanged(0, 0, 0, 0);
        return;
    }
    const i64 reach = penWidth_ == 1 ? 0 : margin_;
    notifyChanged(box.left - reach, box.top - reach, box.right + reach, box.bottom + reach);
}

// Writes spans of a row inside the picture with the pen or the brush under one
// mode, fixed for the whole operation. XOR with black changes nothing, so a
// black brush in XOR mode (the interior of every figure in this program) is not
// written at all.
template <bool Xor>
struct SpanWriter {
    StoredPixel* pixels;
    std::int64_t width;
    StoredPixel pen;
    StoredPixel brush;
    bool brushPaints;

    void withPen(std::int64_t y, std::int64_t x0, std::int64_t x1) const { write(y, x0, x1, pen); }
    void withBrush(std::int64_t y, std::int64_t x0, std::int64_t x1) const
    {
        if (brushPaints)
            write(y, x0, x1, brush);
    }
    void write(std::int64_t y, std::int64_t x0, std::int64_t x1, StoredPixel value) const
    {
        x0 = std::max<std::int64_t>(x0, 0);
        x1 = std::min<std::int64_t>(x1, width - 1);
        StoredPixel* p = pixels + y * width;
        if constexpr (Xor) {
            for (std::int64_t x = x0; x <= x1; ++x)
                p[x] ^= value;
        } else {
            for (std::int64_t x = x0; x <= x1; ++x)
                p[x] = value;
        }
    }
};

template <typename Body>
void Canvas::withSpans(Body body)
{
    const std::int64_t width = picture_.Width();
    if (penMode_ == PenMode::pmXor) {
        const StoredPixel pen = penStored_ & 0x00FFFFFFu, brush = brushStored_ & 0x00FFFFFFu;
        body(SpanWriter<true>{picture_.data(), width, pen, brush, brush != 0});
    } else {
        body(SpanWriter<false>{picture_.data(), width, penStored_, brushStored_, true});
    }
}

// The digital line from one point towards another, one pixel per step along
// the axis with the larger difference. The pixel of step i is found from i
// alone: its minor offset is floor((2 i minor + major) / (2 major)), the nearer
// pixel. So a walk can start where a clip window begins, however far away the
// line starts, and costs only the steps inside the window.
struct LineWalk {
    bool xMajor;
    i64 major, minor;             // absolute differences along the two axes
    i64 majorStart, minorStart;   // the start point's coordinates on them
    i64 majorSign, minorSign;
    i64 first = 0, last = -1;     // the steps inside the window
    i64 offset = 0, remainder = 0;  // minor offset of step `first`, and the rest

    // Steps 0 to major - 1, or to major with the end point included, cut to
    // columns [xLo, xHi] and rows [yLo, yHi].
    LineWalk(Point from, Point to, bool includeEnd, i64 xLo, i64 xHi, i64 yLo, i64 yHi)
    {
        const i64 dx = i64{to.x} - from.x;
        const i64 dy = i64{to.y} - from.y;
        xMajor = std::abs(dx) >= std::abs(dy);
        major = xMajor ? std::abs(dx) : std::abs(dy);
        minor = xMajor ? std::abs(dy) : std::abs(dx);
        majorStart = xMajor ? from.x : from.y;
        minorStart = xMajor ? from.y : from.x;
        majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
        minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
        if (major == 0)
            return;
        const i64 clipLo = xMajor ? xLo : yLo, clipHi = xMajor ? xHi : yHi;
        const i64 minorLo = xMajor ? yLo : xLo, minorHi = xMajor ? yHi : xHi;

        // Both ends inside the window, as most lines are: every step is inside.
        if (inside(from, xLo, xHi, yLo, yHi) && inside(to, xLo, xHi, yLo, yHi)) {
            first = 0;
            last = includeEnd ? major : major - 1;
            offset = 0;
            remainder = major;
            return;
        }
        first = std::max<i64>(majorSign > 0 ? clipLo - majorStart : majorStart - clipHi, 0);
        last = std::min(majorSign > 0 ? clipHi - majorStart : majorStart - clipLo, includeEnd ? major : major - 1);
        // Minor offsets kLo..kHi keep the minor coordinate inside the window.
        const i64 kLo = minorSign > 0 ? minorLo - minorStart : minorStart - minorHi;
        const i64 kHi = minorSign > 0 ? minorHi - minorStart : minorStart - minorLo;
        if (minor == 0) {
            if (kLo > 0 || kHi < 0)
                last = first - 1;
        } else if (small(major) && small(kLo) && small(kHi)) {
            clipMinor<i64>(kLo, kHi);
        } else {
            clipMinor<i128>(kLo, kHi);
        }
        if (first > last)
            return;
        if (small(major) && small(first))
            start<i64>();
        else
            start<i128>();
    }

    static bool inside(Point p, i64 xLo, i64 xHi, i64 yLo, i64 yHi)
    {
        return p.x >= xLo && p.x <= xHi && p.y >= yLo && p.y <= yHi;
    }

    // Products of two values below 2^30 fit in 64 bits; lines of the 32-bit
    // range need 128.
    static bool small(i64 v) { return v > -(i64{1} << 30) && v < (i64{1} << 30); }

    // Narrows the steps to those whose minor offset lies in [kLo, kHi]:
    //   offset(i) >= kLo  <=>  i >= ceil(major (2 kLo - 1) / (2 minor))
    //   offset(i) <= kHi  <=>  i <= ceil(major (2 kHi + 1) / (2 minor)) - 1
    template <typename Int>
    void clipMinor(i64 kLo, i64 kHi)
    {
        const Int from = ceilDiv(static_cast<Int>(major) * (2 * static_cast<Int>(kLo) - 1), 2 * static_cast<Int>(minor));
        const Int to = ceilDiv(static_cast<Int>(major) * (2 * static_cast<Int>(kHi) + 1), 2 * static_cast<Int>(minor)) - 1;
        first = static_cast<i64>(std::max<Int>(first, from));
        last = static_cast<i64>(std::min<Int>(last, to));
    }

    template <typename Int>
    void start()
    {
        const Int numerator = static_cast<Int>(2) * first * minor + major;
        offset = static_cast<i64>(numerator / (2 * major));
        remainder = static_cast<i64>(numerator % (2 * major));
    }

    bool empty() const { return first > last; }
    i64 x() const { return xMajor ? majorStart + majorSign * first : minorStart + minorSign * offset; }
    i64 y() const { return xMajor ? minorStart + minorSign * offset : majorStart + majorSign * first; }

    // Calls visit(x, y) for every step inside the window, in order.
    template <typename Visit>
    void forEach(Visit visit) const
    {
        i64 m = majorStart + majorSign * first;
        i64 k = offset, r = remainder;
        const i64 denominator = 2 * major;
        for (i64 i = first; i <= last; ++i) {
            const i64 n = minorStart + minorSign * k;
            if (xMajor)
                visit(m, n);
            else
                visit(n, m);
            m += majorSign;
            r += 2 * minor;
            if (r >= denominator) {
                r -= denominator;
                ++k;
            }
        }
    }
};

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
        const LineWalk walk(from, to, false, 0, width - 1, 0, height - 1);
        if (!walk.empty()) {
            if (penMode_ == PenMode::pmXor)
                thinLine<true>(walk);
            else
                thinLine<false>(walk);
        }
    } else if (from != to) {
        // A wide pen covers the end point too, which gives the band its round end.
        const LineWalk walk(from, to, true, -margin_, width - 1 + margin_, -margin_, height - 1 + margin_);
        const i64 top = std::max<i64>(std::min(from.y, to.y), -margin_);
        const i64 bottom = std::min<i64>(std::max(from.y, to.y), height - 1 + margin_);
        beginRows(top, bottom);
        walk.forEach([&](i64 px, i64 py) {
            // The walk stays within the margin around the picture, so px fits.
            Row& row = rowAt(py);
            row.lo[0] = std::min(row.lo[0], static_cast<std::int32_t>(px));
            row.hi[0] = std::max(row.hi[0], static_cast<std::int32_t>(px));
        });
        for (i64 y = top; y <= bottom; ++y) {
            Row& row = rowAt(y);
            row.lo[1] = row.lo[0];
            row.hi[1] = row.hi[0];
        }
        withSpans([&](const auto& spans) { paintWideRows(spans); });
    }
    position_ = to;
    const i64 reach = penWidth_ == 1 ? 0 : margin_;
    notifyChanged(i64{std::min(from.x, to.x)} - reach, i64{std::min(from.y, to.y)} - reach,
                  i64{std::max(from.x, to.x)} + 1 + reach, i64{std::max(from.y, to.y)} + 1 + reach);
}

// A one-pixel line inside the picture: a pointer stepping along the major axis,
// and across when the remainder carries.
template <bool Xor>
void Canvas::thinLine(const LineWalk& walk)
{
    const i64 stride = picture_.Width();
    StoredPixel* p = picture_.row(static_cast<int>(walk.y())) + walk.x();
    const std::ptrdiff_t majorStep = walk.xMajor ? walk.majorSign : walk.majorSign * stride;
    const std::ptrdiff_t minorStep = walk.xMajor ? walk.minorSign * stride : walk.minorSign;
    const i64 denominator = 2 * walk.major;
    const i64 increment = 2 * walk.minor;
    i64 r = walk.remainder;
    const StoredPixel value = Xor ? (penStored_ & 0x00FFFFFFu) : penStored_;
    for (i64 i = walk.first; i <= walk.last; ++i) {
        if constexpr (Xor)
            *p ^= value;
        else
            *p = value;
        p += majorStep;
        r += increment;
        if (r >= denominator) {
            r -= denominator;
            p += minorStep;
        }
    }
}

void Canvas::rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    requireDrawing();
    const Box box = boxFromCorners(x1, y1, x2, y2);
    if (!box.empty()) {
        const i64 left = box.left, right = box.right - 1;
        const i64 top = box.top, bottom = box.bottom - 1;
        const bool hollow = right - left >= 2;
        if (penWidth_ == 1) {
            const i64 first = std::max<i64>(top, 0);
            const i64 last = std::min<i64>(bottom, picture_.Height() - 1);
            withSpans([&](const auto& spans) {
                for (i64 y = first; y <= last; ++y) {
                    if (y == top || y == bottom || !hollow) {
                        spans.withPen(y, left, right);
                    } else {
                        spans.withPen(y, left, left);
                        spans.withBrush(y, left + 1, right - 1);
                        spans.withPen(y, right, right);
                    }
                }
            });
        } else {
            const i64 first = std::max<i64>(top, -margin_);
            const i64 last = std::min<i64>(bottom, picture_.Height() - 1 + margin_);
            beginRows(first, last);
            for (i64 y = first; y <= last; ++y) {
                Row& row = rowAt(y);
                if (y == top || y == bottom || !hollow) {
                    setRuns(row, left, right, left, right);
                } else {
                    setRuns(row, left, left, right, right);
                    setInterior(row, left + 1, right - 1);
                }
            }
            withSpans([&](const auto& spans) { paintWideRows(spans); });
        }
    }
    notifyBox(box);
}

// The ellipse inscribed in the box (see EllipseRows). The outline is the part
// of its region that has a neighbour above, below or beside it outside the
// region; the rest is the interior. In half widths: a row's interior reaches as
// far as the rows above and below reach and one pixel less than its own row.
// Everything is computed from the box's centre, so the figure is symmetric
// about both centre lines.
void Canvas::ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    requireDrawing();
    const Box box = boxFromCorners(x1, y1, x2, y2);
    if (!box.empty()) {
        const i64 reach = penWidth_ == 1 ? 0 : margin_;
        const i64 first = std::max<i64>(box.top, -reach);
        const i64 last = std::min<i64>(box.bottom - 1, picture_.Height() - 1 + reach);
        if (first <= last) {
            // Half widths of rows first - 1 to last + 1. A row below the centre is
            // the mirror image of one above it, which may be known already.
            halfWidths_.resize(static_cast<std::size_t>(last - first + 3));
            auto known = [&](i64 y) -> i64& { return halfWidths_[static_cast<std::size_t>(y - first + 1)]; };
            auto computeRows = [&](auto rows) {
                for (i64 y = first - 1; y <= last + 1; ++y) {
                    const i64 mirror = box.top + box.bottom - 1 - y;
                    known(y) = (mirror < y && mirror >= first - 1) ? known(mirror) : rows.halfWidth(y);
                }
            };
            if (box.width() < (i64{1} << 15) && box.height() < (i64{1} << 15))
                computeRows(EllipseRows<u64>(box));
            else
                computeRows(EllipseRows<u128>(box));
            const i64 cx = box.left + box.right;
            if (penWidth_ == 1) {
                withSpans([&](const auto& spans) {
                    for (i64 y = first; y <= last; ++y) {
                        const i64* k = &halfWidths_[static_cast<std::size_t>(y - first + 1)];
                        const i64 here = k[0];
                        const i64 inner = std::min({here - 2, k[-1], k[1]});
                        // Doubled centre X is column (X - 1) / 2; every X here is odd,
                        // so the halving is exact and a shift serves, also below zero.
                        if (inner < 0) {
                            spans.withPen(y, (cx - here - 1) >> 1, (cx + here - 1) >> 1);
                        } else {
                            spans.withPen(y, (cx - here - 1) >> 1, (cx - inner - 3) >> 1);
                            spans.withBrush(y, (cx - inner - 1) >> 1, (cx + inner - 1) >> 1);
                            spans.withPen(y, (cx + inner + 1) >> 1, (cx + here - 1) >> 1);
                        }
                    }
                });
            } else {
                beginRows(first, last);
                for (i64 y = first; y <= last; ++y) {
                    const i64* k = &halfWidths_[static_cast<std::size_t>(y - first + 1)];
                    const i64 here = k[0];
                    const i64 inner = std::min({here - 2, k[-1], k[1]});
                    Row& row = rowAt(y);
                    const i64 outerLo = (cx - here - 1) / 2, outerHi = (cx + here - 1) / 2;
                    if (inner < 0) {
                        setRuns(row, outerLo, outerHi, outerLo, outerHi);
                    } else {
                        setRuns(row, outerLo, (cx - inner - 3) / 2, (cx + inner + 1) / 2, outerHi);
                        setInterior(row, (cx - inner - 1) / 2, (cx + inner - 1) / 2);
                    }
                }
                withSpans([&](const auto& spans) { paintWideRows(spans); });
            }
        }
    }
    notifyBox(box);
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
    notifyChanged(left, top, right, bottom);
}

// Makes rows top to bottom ready for a thin figure, and the rows that a pen's
// footprint reaches from them, so that the sweep can read every row it reaches
// without a test: an empty row's runs lie beyond both sides of any run.
void Canvas::beginRows(i64 top, i64 bottom)
{
    const std::size_t needed = static_cast<std::size_t>(picture_.Height() + 2 * margin_);
    if (rows_.size() < needed)
        rows_.resize(needed);
    rowsTop_ = top;
    rowsBottom_ = bottom;
    const i64 from = std::max<i64>(top - 2 * margin_, -margin_);
    const i64 to = std::min<i64>(bottom + 2 * margin_, picture_.Height() - 1 + margin_);
    for (i64 y = from; y <= to; ++y)
        rowAt(y) = Row{};
}

Canvas::Row& Canvas::rowAt(i64 y) { return rows_[static_cast<std::size_t>(y + margin_)]; }

// Stores a row's left and right runs, cut a little outside the picture, where the
// pen's footprint can no longer reach into it: the sweep then needs no cut of its own.
void Canvas::setRuns(Row& row, i64 leftLo, i64 leftHi, i64 rightLo, i64 rightHi)
{
    const i64 cutLo = -margin_ - 1, cutHi = picture_.Width() + margin_;
    row.lo[0] = static_cast<std::int32_t>(std::clamp(leftLo, cutLo, cutHi));
    row.hi[0] = static_cast<std::int32_t>(std::clamp(leftHi, cutLo, cutHi));
    row.lo[1] = static_cast<std::int32_t>(std::clamp(rightLo, cutLo, cutHi));
    row.hi[1] = static_cast<std::int32_t>(std::clamp(rightHi, cutLo, cutHi));
}

void Canvas::setInterior(Row& row, i64 lo, i64 hi)
{
    row.interiorLo = static_cast<std::int32_t>(std::clamp<i64>(lo, -1, picture_.Width()));
    row.interiorHi = static_cast<std::int32_t>(std::clamp<i64>(hi, -1, picture_.Width()));
}

// Sweeps the pen's footprint along the thin figure held in rows_. A thin row has
// a left run and a right run (the same run for a line, or where the figure is
// one piece across). Runs of neighbouring rows touch at least diagonally and
// every row of the footprint covers its own centre column and the one to its
// left, so the widened left runs reaching a row join into one span, and so do
// the right ones: the band of a row is the union of two spans, painted once,
// and the interior is what of the thin interior lies between them.
template <typename Spans>
void Canvas::paintWideRows(const Spans& spans)
{
    // The common widths get a footprint of fixed size, which the compiler unrolls.
    switch (footprint_.size()) {
    case 2:
        return sweep<2>(spans);
    case 3:
        return sweep<3>(spans);
    case 4:
        return sweep<4>(spans);
    default:
        return sweep<0>(spans);
    }
}

template <std::size_t FootprintRows, typename Spans>
void Canvas::sweep(const Spans& spans)
{
    if (rowsTop_ > rowsBottom_)
        return;
    std::array<FootprintRow, FootprintRows> fixed;
    std::copy_n(footprint_.begin(), FootprintRows, fixed.begin());
    const std::size_t count = FootprintRows ? FootprintRows : footprint_.size();
    const FootprintRow* footprint = FootprintRows ? fixed.data() : footprint_.data();
    const i64 first = std::max<i64>(rowsTop_ + footprint_.front().dy, 0);
    const i64 last = std::min<i64>(rowsBottom_ + footprint_.back().dy, picture_.Height() - 1);
    const Row* rows = &rowAt(0);
    for (i64 y = first; y <= last; ++y) {
        int leftLo = Row::none, leftHi = -Row::none;
        int rightLo = Row::none, rightHi = -Row::none;
        for (std::size_t i = 0; i < count; ++i) {
            const FootprintRow& f = footprint[i];
            const Row& row = rows[y - f.dy];
            leftLo = std::min(leftLo, row.lo[0] + f.lo);
            leftHi = std::max(leftHi, row.hi[0] + f.hi);
            rightLo = std::min(rightLo, row.lo[1] + f.lo);
            rightHi = std::max(rightHi, row.hi[1] + f.hi);
        }
        if (leftLo > leftHi)
            continue;
        if (rightLo <= leftHi + 1) {
            spans.withPen(y, std::min(leftLo, rightLo), std::max(leftHi, rightHi));
            continue;
        }
        spans.withPen(y, leftLo, leftHi);
        spans.withPen(y, rightLo, rightHi);
        if (y >= rowsTop_ && y <= rowsBottom_) {
            const Row& row = rowAt(y);
            spans.withBrush(y, std::max(row.interiorLo, leftHi + 1), std::min(row.interiorHi, rightLo - 1));
        }
    }
}
