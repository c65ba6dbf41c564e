#include "drawing/FigureDrawing.h"

#include <gtest/gtest.h>

TEST(FigureDrawing, StartsWaiting)
{
    FigureDrawing f;
    EXPECT_TRUE(f.primoClic);
}
