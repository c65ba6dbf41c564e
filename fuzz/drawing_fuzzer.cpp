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

#include "ByteReader.h"
#include "drawing/Canvas.h"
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

using i32 = std::int32_t;
constexpr i32 Min = std::numeric_limits<i32>::min();
constexpr i32 Max = std::numeric_limits<i32>::max();

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "drawing fuzzer: %s\n", what.c_str());
    std::abort();
}

// A coordinate, biased towards the picture and the ends of the range.
i32 coordinate(ByteReader& in, int side)
{
    switch (in.byte() % 10) {
    case 0: return Min + in.small(0, 8);
    case 1: return Max - in.small(0, 8);
    case 2: {
        const i32 near = (i32{1} << in.small(8, 30)) + in.small(-4, 4);
        return in.byte() & 1 ? near : -near;
    }
    case 3:
    case 4: return in.int32();
    default: return in.small(-8, side + 8);
    }
}

enum class Op { MoveTo, LineTo, Ellipse, Rectangle, FillRect, PenWidth, PenColor, PenMode, BrushColor, Count };

struct Step {
    Op op;
    i32 a = 0, b = 0, c = 0, d = 0;
};

bool paints(Op op) { return op == Op::LineTo || op == Op::Ellipse || op == Op::Rectangle || op == Op::FillRect; }

void apply(Canvas& canvas, const Step& s)
{
    switch (s.op) {
    case Op::MoveTo: canvas.moveTo(s.a, s.b); break;
    case Op::LineTo: canvas.lineTo(s.a, s.b); break;
    case Op::Ellipse: canvas.ellipse(s.a, s.b, s.c, s.d); break;
    case Op::Rectangle: canvas.rectangle(s.a, s.b, s.c, s.d); break;
    case Op::FillRect: canvas.fillRect(TRect{s.a, s.b, s.c, s.d}); break;
    case Op::PenWidth: canvas.setPenWidth(s.a); break;
    case Op::PenColor: canvas.setPenColor(static_cast<TColor>(s.a)); break;
    case Op::PenMode: canvas.setPenMode(s.a ? PenMode::pmXor : PenMode::pmCopy); break;
    case Op::BrushColor: canvas.setBrushColor(static_cast<TColor>(s.a)); break;
    case Op::Count: break;
    }
}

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

std::string describe(const Step& s, const Canvas& c)
{
    static const char* const names[] = {"moveTo", "lineTo", "ellipse", "rectangle", "fillRect",
                                        "setPenWidth", "setPenColor", "setPenMode", "setBrushColor"};
    char text[256];
    std::snprintf(text, sizeof text, "%s(%d, %d, %d, %d) on %dx%d, pen width %d, mode %s, from (%d, %d)",
                  names[static_cast<int>(s.op)], s.a, s.b, s.c, s.d, c.picture().Width(), c.picture().Height(),
                  c.penWidth(), c.penMode() == PenMode::pmXor ? "xor" : "copy", c.penPos().x, c.penPos().y);
    return text;
}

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
        Step s{static_cast<Op>(in.byte() % static_cast<int>(Op::Count))};
        switch (s.op) {
        case Op::PenWidth: s.a = in.byte() % 8 ? in.small(1, 4) : in.int32(); break;
        case Op::PenColor:
        case Op::BrushColor: s.a = in.int32(); break;
        case Op::PenMode: s.a = in.byte() & 1; break;
        default:
            s.a = coordinate(in, width);
            s.b = coordinate(in, height);
            s.c = coordinate(in, width);
            s.d = coordinate(in, height);
        }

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
