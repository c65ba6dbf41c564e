// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/Errors.h"
#include "drawing/Surface.h"

#include <gtest/gtest.h>

// The first request fixes the size: the second asks for 30 by 30 but gets the same canvas, still 7
// by 5, and its callback does not run.
TEST(PictureOnRequest, IsMadeOnceAtTheSizeOfTheFirstRequest)
{
    PictureOnRequest picture;
    EXPECT_EQ(picture.surface(), nullptr);
    int made = 0;
    const auto count = [&](Surface& surface) {
        ++made;
        // The callback gets a surface whose canvas is already bound to its own picture, so it can
        // draw at once.
        EXPECT_EQ(&surface.canvas().picture(), &surface.picture());
    };
    Canvas& first = picture.canvas(7, 5, count);
    Canvas& again = picture.canvas(30, 30, count);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(made, 1);
    ASSERT_NE(picture.surface(), nullptr);
    EXPECT_EQ(picture.surface()->picture().Width(), 7);
    EXPECT_EQ(picture.surface()->picture().Height(), 5);
    // Column 6, row 4 is the last pixel of a 7 by 5 picture, and it starts white.
    EXPECT_EQ(picture.surface()->picture().pixel(6, 4), clWhite);
}

TEST(PictureOnRequest, KeepsNothingWhenThePictureCannotBeMade)
{
    PictureOnRequest picture;
    bool made = false;
    // One column over the limit is enough to throw, and the callback must not see a half-made
    // surface.
    EXPECT_THROW(picture.canvas(Picture::MaxSide + 1, 1, [&](Surface&) { made = true; }), EOutOfResources);
    EXPECT_FALSE(made);
    EXPECT_EQ(picture.surface(), nullptr);
    // A request at a size that can be had then succeeds.
    picture.canvas(2, 2);
    ASSERT_NE(picture.surface(), nullptr);
    EXPECT_EQ(picture.surface()->picture().Width(), 2);
}
