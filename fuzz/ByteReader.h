// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>

// Reads a fuzzer's bytes from the front as small decisions and numbers. Once
// the bytes run out every read gives 0, so any input decodes to something.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }

    std::uint8_t byte() { return empty() ? 0 : data_[at_++]; }

    std::uint32_t bits32()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t{byte()} << (8 * i);
        return value;
    }

    // A value from lo to hi, both included; hi - lo below 256.
    int small(int lo, int hi) { return lo + byte() % (hi - lo + 1); }

    std::int32_t int32() { return static_cast<std::int32_t>(bits32()); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};
