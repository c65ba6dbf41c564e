// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The drawing targets' steps: one operation of the canvas or one of its
// settings, read from the fuzzer's bytes, with coordinates biased towards the
// picture and the ends of the 32-bit range.

#include "ByteReader.h"
#include "drawing/Canvas.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace fuzzing {

using i32 = std::int32_t;
constexpr i32 Min = std::numeric_limits<i32>::min();
constexpr i32 Max = std::numeric_limits<i32>::max();

// Ends by abort rather than by a normal exit, because a fuzzing engine takes the signal for a
// crash.
[[noreturn]] inline void fail(const char* target, const std::string& what)
{
    std::fprintf(stderr, "%s fuzzer: %s\n", target, what.c_str());
    std::abort();
}

// A coordinate, biased towards the picture and the ends of the range.
inline i32 coordinate(ByteReader& in, int side)
{
    // Five of the ten cases give a place in or just around the picture. Exhausted input reads as 0
    // throughout and so gives Min.
    switch (in.byte() % 10) {
    case 0: return Min + in.small(0, 8);
    case 1: return Max - in.small(0, 8);
    case 2: {
        // The exponent stops at 30 so that the largest value, 2^30 + 4, and its negation still fit
        // in 32 bits.
        const i32 near = (i32{1} << in.small(8, 30)) + in.small(-4, 4);
        return in.byte() & 1 ? near : -near;
    }
    case 3:
    case 4: return in.int32();
    default:
        // The range from -8 to side + 8 holds side + 17 values and one byte tells 256 apart: a
        // side of 239 just fits, while 240 needs 257 values and so two bytes.
        if (side + 16 < 256)
            return in.small(-8, side + 8);
        return -8 + (in.byte() | in.byte() << 8) % (side + 17);
    }
}

// The order matters: describe() indexes its names by it, and Count, which has to stay last, is the
// modulus in readStep().
enum class Op { MoveTo, LineTo, Ellipse, Rectangle, FillRect, PenWidth, PenColor, PenMode, BrushColor, Count };

// What a to d mean depends on op: a setting uses a alone, MoveTo and LineTo use a and b, and the
// shapes use all four.
struct Step {
    Op op;
    i32 a = 0, b = 0, c = 0, d = 0;
};

inline bool paints(Op op) { return op == Op::LineTo || op == Op::Ellipse || op == Op::Rectangle || op == Op::FillRect; }

// The next step, on a picture of the given size.
inline Step readStep(ByteReader& in, int width, int height)
{
    Step s{static_cast<Op>(in.byte() % static_cast<int>(Op::Count))};
    switch (s.op) {
    // Seven of eight residues give a width from 1 to 4, the eighth any 32-bit number, zero and
    // negative ones included.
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
    return s;
}

// Corners are passed on as they were read, so the left may exceed the right and the top the
// bottom.
inline void apply(Canvas& canvas, const Step& s)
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

// Shows the canvas as it stands at the call, so the pen position a step starts from is seen only
// before apply(). The op must be below Count, as it indexes the names.
inline std::string describe(const Step& s, const Canvas& c)
{
    static const char* const names[] = {"moveTo", "lineTo", "ellipse", "rectangle", "fillRect",
                                        "setPenWidth", "setPenColor", "setPenMode", "setBrushColor"};
    char text[256];
    std::snprintf(text, sizeof text, "%s(%d, %d, %d, %d) on %dx%d, pen width %d, mode %s, from (%d, %d)",
                  names[static_cast<int>(s.op)], s.a, s.b, s.c, s.d, c.picture().Width(), c.picture().Height(),
                  c.penWidth(), c.penMode() == PenMode::pmXor ? "xor" : "copy", c.penPos().x, c.penPos().y);
    return text;
}

}  // namespace fuzzing
