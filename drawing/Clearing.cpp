#include "Clearing.h"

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
