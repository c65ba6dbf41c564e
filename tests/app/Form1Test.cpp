// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Form1.h"

#include <gtest/gtest.h>

#include <stdexcept>

// A main window that records where Form1 pointed while it was being made,
// and fails on request as a real constructor may.
class TForm1 {
public:
    explicit TForm1(bool fail) : seenWhileMade(Form1)
    {
        if (fail)
            throw std::runtime_error("constructor failed");
        ++alive;
    }
    ~TForm1() { --alive; }

    TForm1* seenWhileMade;
    static inline int alive = 0;
};

TEST(Form1, IsPublishedBeforeTheConstructorRunsAndClearedWithTheWindow)
{
    ASSERT_EQ(Form1, nullptr);
    MainWindow window = publishMainWindow(false);
    EXPECT_EQ(window->seenWhileMade, window.get());
    EXPECT_EQ(Form1, window.get());
    EXPECT_EQ(TForm1::alive, 1);
    window.reset();
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(TForm1::alive, 0);
}

TEST(Form1, IsNullAgainWhenTheConstructorFails)
{
    EXPECT_THROW(publishMainWindow(true), std::runtime_error);
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(TForm1::alive, 0);
}
