// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/Canvas.h"
#include "drawing/Colour.h"
#include "drawing/Picture.h"
#include "drawing/RowWriter.h"

// Calls body with the writer of the pen mode, as the canvas does: a red pen
// and a blue brush.
template <typename Body>
void withWriter(PenMode mode, Picture& picture, Body body)
{
    if (mode == PenMode::pmXor)
        body(RowWriter<true>(picture, toStored(clRed), toStored(clBlue)));
    else
        body(RowWriter<false>(picture, toStored(clRed), toStored(clBlue)));
}
