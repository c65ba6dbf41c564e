// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Line.h"

#include <algorithm>
#include <cstdint>

namespace {

// Differences of 32-bit coordinates need 64 bits, and their products 128: the
// clip runs once a line, so one width serves every line.
using Wide = __int128;

Wide ceilDiv(Wide a, Wide b)  // b > 0
{
    const Wide q = a / b;
    return (a % b > 0) ? q + 1 : q;
}

}  // namespace

void LineWalk::clip(EndPoint end, const Box& window)
{
    const std::int64_t clipLo = xMajor_ ? window.left : window.top;
    const std::int64_t clipHi = (xMajor_ ? window.right : window.bottom) - 1;
    const std::int64_t minorLo = xMajor_ ? window.top : window.left;
    const std::int64_t minorHi = (xMajor_ ? window.bottom : window.right) - 1;
    first_ = std::max<std::int64_t>(majorSign_ > 0 ? clipLo - majorStart_ : majorStart_ - clipHi, 0);
    last_ = std::min(majorSign_ > 0 ? clipHi - majorStart_ : majorStart_ - clipLo,
                     end == EndPoint::included ? major_ : major_ - 1);
    // Minor offsets kLo..kHi keep the minor coordinate inside the window.
    const std::int64_t kLo = minorSign_ > 0 ? minorLo - minorStart_ : minorStart_ - minorHi;
    const std::int64_t kHi = minorSign_ > 0 ? minorHi - minorStart_ : minorStart_ - minorLo;
    if (minor_ == 0) {
        if (kLo > 0 || kHi < 0)
            last_ = first_ - 1;
    } else {
        clipMinor(kLo, kHi);
    }
    if (first_ > last_)
        return;
    const Wide numerator = Wide{2} * first_ * minor_ + major_;
    offset_ = static_cast<std::int64_t>(numerator / (2 * major_));
    remainder_ = static_cast<std::int64_t>(numerator % (2 * major_));
}

// Narrows the steps to those whose minor offset lies in [kLo, kHi]:
//   offset(i) >= kLo  <=>  i >= ceil(major (2 kLo - 1) / (2 minor))
//   offset(i) <= kHi  <=>  i <= ceil(major (2 kHi + 1) / (2 minor)) - 1
void LineWalk::clipMinor(std::int64_t kLo, std::int64_t kHi)
{
    const Wide from = ceilDiv(Wide{major_} * (2 * Wide{kLo} - 1), 2 * Wide{minor_});
    const Wide to = ceilDiv(Wide{major_} * (2 * Wide{kHi} + 1), 2 * Wide{minor_}) - 1;
    first_ = static_cast<std::int64_t>(std::max<Wide>(first_, from));
    last_ = static_cast<std::int64_t>(std::min<Wide>(last_, to));
}
