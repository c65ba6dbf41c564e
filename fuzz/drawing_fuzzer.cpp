// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The five drawing operations with arbitrary 32-bit arguments, pen widths 1 to
// 4 (now and then any width), both modes and any colours, on pictures from 1x1
// to 64x64. Besides the sanitizers (no write outside the raster, no overflow)
// and libFuzzer's timeout (the work of an operation is bounded), every step
// checks what must always hold:
//  - the same figure drawn twice in XOR mode leaves the picture as it was;
//  - a larger picture, drawn with every coordinate shifted, holds the smaller
//    picture at the shift (checked while no shifted coordinate overflows);
//  - exactly one change notice after each painting operation, none otherwise.

#include "DrawingSteps.h"
#include "drawing/Picture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace fuzzing;

[[noreturn]] void fail(const std::string& what) { fuzzing::fail("drawing", what); }

// The step with its coordinates moved by (dx, dy), or nothing when one of them
// would leave the 32-bit range.
std::optional<Step> shifted(const Step& s, int dx, int dy)
{
    if (s.op != Op::MoveTo && s.op != Op::LineTo && !paints(s.op))
        return s;
    const bool four = s.op != Op::MoveTo && s.op != Op::LineTo;
    const std::int64_t xs[] = {std::int64_t{s.a} + dx, std::int64_t{s.c} + dx};
    const std::int64_t ys[] = {std::int64_t{s.b} + dy, std::int64_t{s.d} + dy};
    for (int i = 0; i < (four ? 2 : 1); ++i)
        if (xs[i] < Min || xs[i] > Max || ys[i] < Min || ys[i] > Max)
            return std::nullopt;
    Step t = s;
    t.a = static_cast<i32>(xs[0]);
    t.b = static_cast<i32>(ys[0]);
    if (four) {
        t.c = static_cast<i32>(xs[1]);
        t.d = static_cast<i32>(ys[1]);
    }
    return t;
}

std::size_t pixelBytes(const Picture& p) { return sizeof(StoredPixel) * p.Width() * p.Height(); }

// Draws the figure twice in XOR mode from the same position and checks that
// the picture is back as it was; the canvas is left as it was found.
void checkXorTwice(Canvas& canvas, const Step& s)
{
    static std::vector<StoredPixel> before;  // kept between calls: no allocation per step
    const Picture& picture = canvas.picture();
    before.assign(picture.data(), picture.data() + std::int64_t{picture.Width()} * picture.Height());
    const Point from = canvas.penPos();
    const PenMode mode = canvas.penMode();
    canvas.setPenMode(PenMode::pmXor);
    for (int i = 0; i < 2; ++i) {
        canvas.moveTo(from.x, from.y);
        apply(canvas, s);
    }
    canvas.setPenMode(mode);
    canvas.moveTo(from.x, from.y);
    if (std::memcmp(picture.data(), before.data(), pixelBytes(picture)) != 0)
        fail("XOR twice did not restore the picture: " + describe(s, canvas));
}

bool cropEquals(const Picture& large, int dx, int dy, const Picture& small)
{
    for (int y = 0; y < small.Height(); ++y)
        if (std::memcmp(large.row(y + dy) + dx, small.row(y), sizeof(StoredPixel) * small.Width()) != 0)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteReader in(data, size);
    const int width = in.small(1, 64);
    const int height = in.small(1, 64);
    const int left = in.small(0, 16), top = in.small(0, 16);
    const int right = in.small(0, 16), bottom = in.small(0, 16);

    Picture smallPicture(width, height);
    Picture largePicture(width + left + right, height + top + bottom);
    Canvas small(smallPicture);
    Canvas large(largePicture);
    large.moveTo(left, top);  // where the small picture's (0, 0) lies
    int notices = 0;
    small.setChangeListener([&] { ++notices; });
    bool cropHolds = true;

    while (!in.empty()) {
        const Step s = readStep(in, width, height);

        if (s.op == Op::LineTo || s.op == Op::Ellipse || s.op == Op::Rectangle)
            checkXorTwice(small, s);

        const int noticesBefore = notices;
        apply(small, s);
        if (notices != noticesBefore + (paints(s.op) ? 1 : 0))
            fail("wrong number of change notices after " + describe(s, small));
        if (s.op == Op::LineTo && !(small.penPos() == Point{s.a, s.b}))
            fail("lineTo did not move the position: " + describe(s, small));

        if (!cropHolds)
            continue;
        const std::optional<Step> t = shifted(s, left, top);
        if (!t) {
            cropHolds = false;
            continue;
        }
        apply(large, *t);
        if (!cropEquals(largePicture, left, top, smallPicture))
            fail("the larger picture, cropped, differs after " + describe(s, small) + ", shifted by ("
                 + std::to_string(left) + ", " + std::to_string(top) + ")");
    }
    return 0;
}
