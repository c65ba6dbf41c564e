// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Placement.h"

#include <algorithm>

// Centres the window across and puts half or a third of the spare height above it, rounded down:
// 100 spare pixels give 50 or 33.
Corner placeOnMonitor(const Bounds& workArea, const Extent& outerSize, SpareAbove above)
{
    const int spareAcross = std::max(0, workArea.width - outerSize.width);
    const int spareHeight = std::max(0, workArea.height - outerSize.height);
    return {workArea.left + spareAcross / 2,
            workArea.top + (above == SpareAbove::Half ? spareHeight / 2 : spareHeight / 3)};
}
