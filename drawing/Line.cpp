// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Line.h"

#include <algorithm>
#include <cstdlib>

// Differences of 32-bit coordinates need 64 bits, and the products below 128.
namespace {

using i64 = std::int64_t;
using i128 = __int128;

template <typename Int>
Int ceilDiv(Int a, Int b)  // b > 0
{
    const Int q = a / b;
    return (a % b > 0) ? q + 1 : q;
}

// Products of two values below 2^30 fit in 64 bits; lines of the 32-bit range need 128.
bool small(i64 v)
{
    return v > -(i64{1} << 30) && v < (i64{1} << 30);
}

}  // namespace

void LineWalk::clip(bool includeEnd, i64 xLo, i64 xHi, i64 yLo, i64 yHi)
{
    const i64 clipLo = xMajor ? xLo : yLo, clipHi = xMajor ? xHi : yHi;
    const i64 minorLo = xMajor ? yLo : xLo, minorHi = xMajor ? yHi : xHi;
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

// Narrows the steps to those whose minor offset lies in [kLo, kHi]:
//   offset(i) >= kLo  <=>  i >= ceil(major (2 kLo - 1) / (2 minor))
//   offset(i) <= kHi  <=>  i <= ceil(major (2 kHi + 1) / (2 minor)) - 1
template <typename Int>
void LineWalk::clipMinor(i64 kLo, i64 kHi)
{
    const Int from = ceilDiv(static_cast<Int>(major) * (2 * static_cast<Int>(kLo) - 1), 2 * static_cast<Int>(minor));
    const Int to = ceilDiv(static_cast<Int>(major) * (2 * static_cast<Int>(kHi) + 1), 2 * static_cast<Int>(minor)) - 1;
    first = static_cast<i64>(std::max<Int>(first, from));
    last = static_cast<i64>(std::min<Int>(last, to));
}

template <typename Int>
void LineWalk::start()
{
    const Int numerator = static_cast<Int>(2) * first * minor + major;
    offset = static_cast<i64>(numerator / (2 * major));
    remainder = static_cast<i64>(numerator % (2 * major));
}
