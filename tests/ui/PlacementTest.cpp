// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Placement.h"

#include <gtest/gtest.h>

// Runs placeOnMonitor over a table of work areas and window sizes and compares the corner it
// returns. Half the spare width goes to the left and a half or a third of the spare height above,
// rounded down: (1024 - 387) / 3 gives 212. Where nothing is spare, the work area's own edge
// counts.
TEST(Placement, CentresAcrossWithItsShareOfTheSpareHeightAbove)
{
    const struct {
        const char* name;
        Bounds workArea;
        Extent outer;
        SpareAbove above;
        Corner expected;
    } cases[] = {
        {"the dialog, a third above", {0, 0, 1280, 1024}, {565, 387}, SpareAbove::OneThird, {357, 212}},
        {"the box, centred", {0, 0, 1280, 1024}, {300, 120}, SpareAbove::Half, {490, 452}},
        {"a second monitor below a panel", {1280, 30, 1920, 1050}, {600, 400}, SpareAbove::OneThird, {1940, 246}},
        {"odd spare pixels go below and right", {0, 0, 101, 100}, {50, 49}, SpareAbove::Half, {25, 25}},
        {"wider than the monitor: at its left edge", {100, 0, 800, 600}, {900, 300}, SpareAbove::Half, {100, 150}},
        {"higher than the monitor: at its top", {0, 40, 800, 600}, {300, 700}, SpareAbove::OneThird, {250, 40}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeOnMonitor(c.workArea, c.outer, c.above), c.expected) << c.name;
}
