// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "qt/ErrorBox.h"
#include "drawing/Errors.h"
#include "ui/EventGuard.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

// Errors thrown inside guardEvent are followed to the error box, first through the recorded
// boxTexts and boxCaptions, then through the real Qt box that showQtErrorBox puts up. The real box
// is modal and holds guardEvent until it is closed. Those tests therefore queue a zero timer
// beforehand, whose callback inspects the box and clicks Ok from within the box's own event loop.
class ErrorHandlingTest : public WindowFixture {};

TEST_F(ErrorHandlingTest, AbortIsSilentAndOthersAreShown)
{
    guardEvent([] { throw EAbort(); });
    EXPECT_TRUE(boxTexts.isEmpty());
    guardEvent([] { throw EWriteError("Stream write error"); });
    guardEvent([] { throw 7; });
    // The first message gains its full stop; the thrown 7 carries no message, so its box still
    // appears, with an empty text and no stop.
    EXPECT_EQ(boxTexts, (QStringList{"Stream write error.", ""}));
    EXPECT_EQ(boxCaptions, (QStringList{QCoreApplication::applicationName(), QCoreApplication::applicationName()}));
}

TEST_F(ErrorHandlingTest, TheRealBoxShowsMarkupAsPlainText)
{
    showWindow();
    setErrorBoxPresenter(showQtErrorBox);
    const QString messages[] = {
        "Cannot create file /tmp/nodir/<b>xy</b>.bmp",
        "Cannot create file /tmp/<a href=\"http://example.org\">link</a>/x.bmp",
        "Cannot create file /tmp/<img src=\"/tmp/x.png\">&amp;<br>y.bmp",
    };
    for (const QString& message : messages) {
        bool inspected = false;
        // Queued before the throw, since guardEvent returns only once the box is closed. The
        // captured references stay valid because the callback runs during that call.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            inspected = true;
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            EXPECT_EQ(label->text(), message + ".");
            box->button(QMessageBox::Ok)->click();
        });
        guardEvent([&] { throw EFCreateError(message.toStdString()); });
        // The expectations sit in the callback, so without this a callback that never ran would
        // pass unnoticed.
        EXPECT_TRUE(inspected) << message.toStdString();
    }
}

TEST_F(ErrorHandlingTest, TheRealBoxIsCriticalWithOneOkAndTheTitle)
{
    showWindow();
    setErrorBoxPresenter(showQtErrorBox);
    bool inspected = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        inspected = true;
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->windowTitle(), QCoreApplication::applicationName());
        // The error was thrown without the final full stop; it is added on the way to the box.
        EXPECT_EQ(box->text(), "Out of system resources.");
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(box->screen(), window->screen());
        const QRect area = window->screen()->availableGeometry();
        const QRect placed = box->frameGeometry();
        EXPECT_TRUE(area.contains(placed));
        box->button(QMessageBox::Ok)->click();
    });
    guardEvent([] { throw EOutOfResources("Out of system resources"); });
    EXPECT_TRUE(inspected);
}
