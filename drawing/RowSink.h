// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <concepts>
#include <cstdint>

// Where a figure hands its rows, top() to bottom(): the one-pixel pen that
// writes them at once (OnePixelRows.h) or the store that a wide pen sweeps
// (FigureRows.h). A row is whole (one run across), or an outline of a left and
// a right run with the interior between them; a row and its mirror image,
// which an ellipse makes alike, may come in one call. Columns may lie
// anywhere: the sink cuts them, to the picture or to width() widened by
// margin() on each side.
template <typename Rows>
concept RowSink = requires(Rows& rows, const Rows& seen, std::int64_t y, std::int64_t x) {
    { seen.top() } -> std::same_as<std::int64_t>;
    { seen.bottom() } -> std::same_as<std::int64_t>;
    { seen.width() } -> std::same_as<std::int64_t>;
    { seen.margin() } -> std::same_as<int>;
    rows.setWhole(y, x, x);
    rows.setOutline(y, x, x, x, x);
    rows.setInterior(y, x, x);
    rows.setOutlineAndMirror(y, y, x, x, x, x);
    rows.setInteriorAndMirror(y, y, x, x);
};
