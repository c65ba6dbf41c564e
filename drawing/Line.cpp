// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Line.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// Differences of 32-bit coordinates need 64 bits, and the products below 128.
namespace {

template <typename Int>
Int ceilDiv(Int a, Int b)  // b > 0
{
    const Int q = a / b;
    return (a % b > 0) ? q + 1 : q;
}

// Products of two values below 2^30 fit in 64 bits; lines of the 32-bit range need 128.
bool fitsHalfWidth(std::int64_t v)
{
    return v > -(std::int64_t{1} << 30) && v < (std::int64_t{1} << 30);
}

}  // namespace

void LineWalk::clip(bool includeEnd, std::int64_t xLo, std::int64_t xHi, std::int64_t yLo, std::int64_t yHi)
{
    const std::int64_t clipLo = xMajor ? xLo : yLo, clipHi = xMajor ? xHi : yHi;
    const std::int64_t minorLo = xMajor ? yLo : xLo, minorHi = xMajor ? yHi : xHi;
    first = std::max<std::int64_t>(majorSign > 0 ? clipLo - majorStart : majorStart - clipHi, 0);
    last = std::min(majorSign > 0 ? clipHi - majorStart : majorStart - clipLo, includeEnd ? major : major - 1);
    // Minor offsets kLo..kHi keep the minor coordinate inside the window.
    const std::int64_t kLo = minorSign > 0 ? minorLo - minorStart : minorStart - minorHi;
    const std::int64_t kHi = minorSign > 0 ? minorHi - minorStart : minorStart - minorLo;
    if (minor == 0) {
        if (kLo > 0 || kHi < 0)
            last = first - 1;
    } else if (fitsHalfWidth(major) && fitsHalfWidth(kLo) && fitsHalfWidth(kHi)) {
        clipMinor<std::int64_t>(kLo, kHi);
    } else {
        clipMinor<__int128>(kLo, kHi);
    }
    if (first > last)
        return;
    if (fitsHalfWidth(major) && fitsHalfWidth(first))
        start<std::int64_t>();
    else
        start<__int128>();
}

// Narrows the steps to those whose minor offset lies in [kLo, kHi]:
//   offset(i) >= kLo  <=>  i >= ceil(major (2 kLo - 1) / (2 minor))
//   offset(i) <= kHi  <=>  i <= ceil(major (2 kHi + 1) / (2 minor)) - 1
template <typename Int>
void LineWalk::clipMinor(std::int64_t kLo, std::int64_t kHi)
{
    const Int from = ceilDiv(static_cast<Int>(major) * (2 * static_cast<Int>(kLo) - 1), 2 * static_cast<Int>(minor));
    const Int to = ceilDiv(static_cast<Int>(major) * (2 * static_cast<Int>(kHi) + 1), 2 * static_cast<Int>(minor)) - 1;
    first = static_cast<std::int64_t>(std::max<Int>(first, from));
    last = static_cast<std::int64_t>(std::min<Int>(last, to));
}

template <typename Int>
void LineWalk::start()
{
    const Int numerator = static_cast<Int>(2) * first * minor + major;
    offset = static_cast<std::int64_t>(numerator / (2 * major));
    remainder = static_cast<std::int64_t>(numerator % (2 * major));
}
