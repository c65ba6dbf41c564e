// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "qt/ErrorBox.h"
#include "qt/Startup.h"
#include "drawing/FigureDrawing.h"
#include "ui/EventGuard.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>
#include <QWindow>

// The main window made as start-up makes it, with the application's error
// handling in place and the error box replaced by a record of what it would show.
class WindowFixture : public testing::Test {
protected:
    void SetUp() override
    {
        figureDrawing = FigureDrawing{};
        previousHandler_ = setEventErrorHandler(handleException);
        previousPresenter_ = setErrorBoxPresenter([this](const std::string& caption, const std::string& text) {
            boxCaptions << QString::fromStdString(caption);
            boxTexts << QString::fromStdString(text);
        });
    }

    void TearDown() override
    {
        window.reset();
        setErrorBoxPresenter(std::move(previousPresenter_));
        setEventErrorHandler(std::move(previousHandler_));
        figureDrawing = FigureDrawing{};
    }

    void makeWindow(std::optional<int> textHeight = std::nullopt) { window = createMainWindow(textHeight); }

    void showWindow()
    {
        if (!window)
            makeWindow();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QWindow* handle() const { return window->windowHandle(); }

    // A point of the picture in the window's coordinates.
    QPoint atPicture(int x, int y) const { return window->Image1->mapTo(window.get(), QPoint(x, y)); }

    void pressPicture(Qt::MouseButton button, int x, int y) { QTest::mousePress(handle(), button, {}, atPicture(x, y)); }
    void releasePicture(Qt::MouseButton button, int x, int y)
    {
        QTest::mouseRelease(handle(), button, {}, atPicture(x, y));
    }
    void movePicture(int x, int y) { QTest::mouseMove(handle(), atPicture(x, y)); }

    MainWindow window;
    QStringList boxCaptions;
    QStringList boxTexts;

private:
    EventErrorHandler previousHandler_;
    ErrorBoxPresenter previousPresenter_;
};
