// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The changed region, which the window repaints instead of the whole picture:
// the drawing target's steps on pictures from 1x1 to 1024x1024 (and
// 4096x4096), with drawing refused and allowed again at random points. After
// every painting step the change listener asks for the region, as the window
// does, and the target checks:
//  - every pixel the step changed lies in one of its blocks;
//  - the blocks are inside the picture, not empty, and at most maxBlocks;
//  - a copy of the picture that takes only those blocks after every step (the
//    screen) equals the picture;
//  - while drawing is refused, every operation but the settings throws
//    EInvalidOperation with its text and changes neither the picture, nor the
//    position, nor tells the listener.

#include "DrawingSteps.h"
#include "drawing/Errors.h"
#include "drawing/Picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace fuzzing;

[[noreturn]] void fail(const std::string& what) { fuzzing::fail("region", what); }

std::string blockText(const TRect& b)
{
    char text[64];
    std::snprintf(text, sizeof text, "[%d, %d, %d, %d)", b.Left, b.Top, b.Right, b.Bottom);
    return text;
}

bool inside(const std::vector<TRect>& blocks, int x, int y)
{
    for (const TRect& b : blocks)
        if (x >= b.Left && x < b.Right && y >= b.Top && y < b.Bottom)
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteReader in(data, size);
    // Mostly small pictures, where steps are cheap; one in four up to 1024x1024,
    // where a figure's outline needs many blocks and a band's gap between its
    // two runs can exceed what a block costs.
    const bool large = in.byte() % 4 == 0;
    int width = large ? 1 + (in.byte() | in.byte() << 8) % 1024 : in.small(1, 64);
    int height = large ? 1 + (in.byte() | in.byte() << 8) % 1024 : in.small(1, 64);
    // The largest size stands for 4096x4096, where an ellipse's outline needs
    // more blocks than a screen is given (ChangedRegion::maxBlocks). A step
    // there costs up to a tenth of a second under the sanitizers, so it is
    // asked for by that one size and takes four steps at most, far from the
    // fuzzer's timeout.
    const bool huge = width == 1024 && height == 1024;
    if (huge)
        width = height = 4096;
    int steps = 0;
    Picture picture(width, height);
    Picture screen(width, height);
    Canvas canvas(picture);
    const std::size_t count = std::size_t(width) * std::size_t(height);

    // What the listener saw: how often it was called, and the region then.
    int notices = 0;
    std::vector<TRect> region;
    canvas.setChangeListener([&] {
        ++notices;
        region = canvas.changedRegion();
    });

    // Before any drawing the region is empty.
    if (!canvas.changedRegion().empty())
        fail("a region before any drawing");

    std::vector<StoredPixel> before;
    std::vector<char> reach;
    bool refused = false;
    while (!in.empty() && !(huge && steps == 4)) {
        ++steps;
        // One step in eight turns the refusal over.
        if (in.byte() % 8 == 0) {
            refused = !refused;
            canvas.setDrawingRefused(refused);
        }
        const Step s = readStep(in, width, height);
        before.assign(picture.data(), picture.data() + count);
        const Point from = canvas.penPos();
        const int noticesBefore = notices;
        bool threw = false;
        try {
            apply(canvas, s);
        } catch (const EInvalidOperation& e) {
            threw = true;
            if (e.Message() != "Canvas does not allow drawing")
                fail("refused with the text \"" + e.Message() + "\": " + describe(s, canvas));
        }
        const bool setting = s.op != Op::MoveTo && !paints(s.op);
        if (threw != (refused && !setting))
            fail(std::string(threw ? "refused" : "allowed") + " while drawing was "
                 + (refused ? "refused: " : "allowed: ") + describe(s, canvas));
        if (threw) {
            if (notices != noticesBefore || !(canvas.penPos() == from)
                || std::memcmp(picture.data(), before.data(), count * sizeof(StoredPixel)) != 0)
                fail("a refused step changed something: " + describe(s, canvas));
            continue;
        }
        if (!paints(s.op))
            continue;
        if (notices != noticesBefore + 1)
            fail("not one change notice after " + describe(s, canvas));

        if (region.size() > ChangedRegion::maxBlocks)
            fail(std::to_string(region.size()) + " blocks after " + describe(s, canvas));
        for (const TRect& b : region)
            if (b.Left < 0 || b.Top < 0 || b.Right > width || b.Bottom > height || b.Left >= b.Right
                || b.Top >= b.Bottom)
                fail("block " + blockText(b) + " empty or beyond the picture after " + describe(s, canvas));
        // A screen may compare only the columns the region's rows reach.
        const ChangedRegion& rows = canvas.changedRows();
        reach.assign(count, 0);
        if (rows.wholeBlocks())
            reach.assign(count, 1);
        for (const ChangedRegion::Row& row : rows.rows())
            for (const auto& [first, last] : {std::pair{row.leftFirst, row.leftLast}, std::pair{row.rightFirst, row.rightLast}})
                for (std::int64_t y = std::max<std::int64_t>(row.y - rows.margin(), 0);
                     y <= std::min<std::int64_t>(row.y + rows.margin(), height - 1); ++y)
                    for (std::int64_t x = std::max<std::int64_t>(first - rows.margin(), 0);
                         x <= std::min<std::int64_t>(last + rows.margin(), width - 1); ++x)
                        reach[std::size_t(y) * width + std::size_t(x)] = 1;
        for (int y = 0; y < height; ++y) {
            const StoredPixel* was = before.data() + std::size_t(y) * width;
            if (std::memcmp(picture.row(y), was, sizeof(StoredPixel) * width) == 0)
                continue;
            for (int x = 0; x < width; ++x) {
                if (picture.row(y)[x] != was[x] && !inside(region, x, y))
                    fail("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") changed outside the region after "
                         + describe(s, canvas));
                if (picture.row(y)[x] != was[x] && !reach[std::size_t(y) * width + std::size_t(x)])
                    fail("pixel (" + std::to_string(x) + ", " + std::to_string(y)
                         + ") changed beyond the reach of the region's rows after " + describe(s, canvas));
            }
        }
        for (const TRect& b : region)
            for (int y = b.Top; y < b.Bottom; ++y)
                std::memcpy(screen.row(y) + b.Left, picture.row(y) + b.Left, sizeof(StoredPixel) * (b.Right - b.Left));
        if (std::memcmp(screen.data(), picture.data(), count * sizeof(StoredPixel)) != 0)
            fail("the screen, repainted in the region only, differs from the picture after " + describe(s, canvas));
    }
    return 0;
}
