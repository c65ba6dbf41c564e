// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "qt/Startup.h"
#include "drawing/Errors.h"
#include "ui/Scaling.h"
#include "qt/TForm1.h"

#include <QApplication>
#include <QTimer>

// Takes the program through a failed and a normal start with runPennalo(), checking its result and
// that Form1 is null afterwards.
class StartupTest : public WindowFixture {};

TEST_F(StartupTest, ConstructorFailureShowsTheBoxAndNoWindow)
{
    // A picture this large cannot be made, so the constructor throws.
    EXPECT_THROW(makeWindow(DesignedTextHeight * 60), EOutOfResources);
    EXPECT_EQ(Form1, nullptr);

    // makeWindow let the exception out; runPennalo() turns it into a box and still returns 0.
    EXPECT_EQ(runPennalo(DesignedTextHeight * 60), 0);
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(boxTexts, QStringList{"Out of system resources."});
    EXPECT_EQ(boxCaptions, QStringList{QCoreApplication::applicationName()});
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << "a window was shown";
}

TEST_F(StartupTest, ClosingTheWindowEndsTheRunWithZero)
{
    // runPennalo() returns only after the window has closed, so the closing is queued beforehand;
    // the timer fires once events are processed, when Form1 is set.
    QTimer::singleShot(0, [] {
        ASSERT_NE(Form1, nullptr);
        EXPECT_TRUE(Form1->isVisible());
        Form1->close();
    });
    EXPECT_EQ(runPennalo(), 0);
    EXPECT_EQ(Form1, nullptr);
    EXPECT_TRUE(boxTexts.isEmpty());
}
