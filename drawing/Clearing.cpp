// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Clearing.h"

// Blacks out the picture through the brush, which stays black, so figures drawn next in XOR mode
// keep their interior.
void clearPicture(Canvas& canvas)
{
    canvas.setBrushColor(clBlack);
    canvas.fillRect(TRect{1, 1, canvas.picture().Width(), canvas.picture().Height()});
}

void preparePicture(Canvas& canvas)
{
    clearPicture(canvas);
    canvas.setPenColor(clWhite);
    canvas.setPenMode(PenMode::pmXor);
}
