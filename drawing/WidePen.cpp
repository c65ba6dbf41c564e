#include "WidePen.h"

#include <algorithm>
#include <array>
#include <type_traits>

// The pixels whose centres lie within half the width of the pen's centre. An
// odd pen is centred on the pixel, an even one on its top-left corner, so a pen
// of width w covers exactly w rows and w columns:
//
//   width 2   width 3   width 4
//    ##        ###       .##.
//    #@        #@#       ####
//              ###       ##@#
//                        .##.
void WidePen::setWidth(int width)
{
    const int w = width;
    const int offset = w % 2;
    const int reach = w / 2 + 1;
    footprint_.clear();
    for (int dy = -reach; dy <= reach; ++dy) {
        int first = 1, last = 0;
        for (int dx = -reach; dx <= reach; ++dx) {
            const int ex = 2 * dx + 1 - offset;
            const int ey = 2 * dy + 1 - offset;
            if (ex * ex + ey * ey <= w * w) {
                if (first > last)
                    first = dx;
                last = dx;
            }
        }
        if (first <= last)
            footprint_.push_back(FootprintRow{dy, first, last});
    }
    reach_ = reach;
}

template <bool Xor>
void WidePen::write(const FigureRows& rows, const RowWriter<Xor>& writer) const
{
    // The common widths get a footprint of fixed size, which the compiler unrolls.
    switch (footprint_.size()) {
    case 2:
        return sweep<2>(rows, writer);
    case 3:
        return sweep<3>(rows, writer);
    case 4:
        return sweep<4>(rows, writer);
    default:
        return sweep<0>(rows, writer);
    }
}

// Runs of neighbouring rows touch at least diagonally and every row of the
// footprint covers its own centre column and the one to its left, so the
// widened left runs reaching a row join into one span, and so do the right
// ones: the band of a row is the union of two spans, written once, and the
// interior is what of the thin interior lies between them.
template <std::size_t FootprintRows, bool Xor>
void WidePen::sweep(const FigureRows& rows, const RowWriter<Xor>& writer) const
{
    if (rows.top() > rows.bottom())
        return;
    std::array<FootprintRow, FootprintRows> fixed;
    std::copy_n(footprint_.begin(), FootprintRows, fixed.begin());
    const std::size_t count = FootprintRows ? FootprintRows : footprint_.size();
    const FootprintRow* footprint = FootprintRows ? fixed.data() : footprint_.data();
    const std::int64_t first = std::max<std::int64_t>(rows.top() + footprint_.front().dy, 0);
    const std::int64_t last = std::min<std::int64_t>(rows.bottom() + footprint_.back().dy, rows.height() - 1);
    for (std::int64_t y = first; y <= last; ++y) {
        PixelRun left, right;
        for (std::size_t i = 0; i < count; ++i) {
            const FootprintRow& f = footprint[i];
            const FigureRow& row = rows[y - f.dy];
            left.first = std::min(left.first, row.left.first + f.first);
            left.last = std::max(left.last, row.left.last + f.last);
            right.first = std::min(right.first, row.right.first + f.first);
            right.last = std::max(right.last, row.right.last + f.last);
        }
        if (left.empty())
            continue;
        if (right.first <= left.last + 1) {
            writer.pen(y, std::min(left.first, right.first), std::max(left.last, right.last));
            continue;
        }
        writer.pen(y, left.first, left.last);
        writer.pen(y, right.first, right.last);
        if (y >= rows.top() && y <= rows.bottom()) {
            const PixelRun& interior = rows[y].interior;
            writer.brush(y, std::max(interior.first, left.last + 1), std::min(interior.last, right.first - 1));
        }
    }
}

template <bool Xor>
void WidePen::writeLine(const LineWalk& walk, std::int64_t height, const RowWriter<Xor>& writer) const
{
    switch (footprint_.size()) {
    case 2:
        return sweepLine<2>(walk, height, writer);
    case 3:
        return sweepLine<3>(walk, height, writer);
    case 4:
        return sweepLine<4>(walk, height, writer);
    default:
        return sweepLine<0>(walk, height, writer);
    }
}

// The same band for a line, whose rows are one piece each and come one after
// another from its walk: the sweep keeps the last rows that the footprint
// spans, and a row of the band is complete once the walk has passed the last
// of the rows it draws from. Footprint row j meets the row j behind the newest.
template <std::size_t FootprintRows, bool Xor>
void WidePen::sweepLine(const LineWalk& walk, std::int64_t height, const RowWriter<Xor>& writer) const
{
    if (walk.empty())
        return;
    const std::size_t count = FootprintRows ? FootprintRows : footprint_.size();
    const bool down = walk.rowStep() > 0;
    const std::int64_t lead = down ? footprint_.front().dy : footprint_.back().dy;
    using Rows = std::conditional_t<FootprintRows == 0, std::vector<PixelRun>, std::array<PixelRun, FootprintRows>>;
    Rows behind{}, reach{};
    if constexpr (FootprintRows == 0) {
        behind.resize(count);
        reach.resize(count);
    }
    for (std::size_t j = 0; j < count; ++j) {
        const FootprintRow& f = footprint_[down ? j : count - 1 - j];
        reach[j] = PixelRun{f.first, f.last};
    }
    auto next = [&](std::int64_t y, PixelRun run) {
        for (std::size_t j = count - 1; j > 0; --j)
            behind[j] = behind[j - 1];
        behind[0] = run;
        y += lead;
        if (y < 0 || y >= height)
            return;
        PixelRun band;
        for (std::size_t j = 0; j < count; ++j) {
            band.first = std::min(band.first, behind[j].first + reach[j].first);
            band.last = std::max(band.last, behind[j].last + reach[j].last);
        }
        writer.pen(y, band.first, band.last);
    };
    std::int64_t y = 0;
    walk.forEachRow([&](std::int64_t row, std::int64_t first, std::int64_t last) {
        y = row;
        next(y, PixelRun{static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)});
    });
    // The rows the last one still reaches.
    for (std::size_t j = 1; j < count; ++j)
        next(y += walk.rowStep(), PixelRun{});
}

template void WidePen::write(const FigureRows&, const RowWriter<false>&) const;
template void WidePen::write(const FigureRows&, const RowWriter<true>&) const;
template void WidePen::writeLine(const LineWalk&, std::int64_t, const RowWriter<false>&) const;
template void WidePen::writeLine(const LineWalk&, std::int64_t, const RowWriter<true>&) const;
