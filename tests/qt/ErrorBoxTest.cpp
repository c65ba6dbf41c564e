// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "qt/ErrorBox.h"
#include "qt/Startup.h"
#include "app/Title.h"
#include "drawing/Errors.h"
#include "ui/EventGuard.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

// Throws exceptions through guardEvent and checks what reaches the user. The first test reads the
// captions and texts gathered in boxCaptions and boxTexts; the others install showQtErrorBox as
// presenter and look at the real message box. That box holds guardEvent until it is closed, so
// each of those tests queues a zero timer beforehand, whose lambda finds the active modal widget,
// checks it and clicks OK. An ASSERT in the lambda leaves only the lambda, so the flag inspected,
// tested after guardEvent returns, shows that the checks began.
class ErrorHandlingTest : public WindowFixture {};

TEST_F(ErrorHandlingTest, AbortIsSilentAndOthersAreShown)
{
    guardEvent([] { throw EAbort(); });
    EXPECT_TRUE(boxTexts.isEmpty());
    guardEvent([] { throw EWriteError("Stream write error"); });
    // A thrown int carries no message, so its box has an empty text, without even the full stop
    // that "Stream write error" gains.
    guardEvent([] { throw 7; });
    EXPECT_EQ(boxTexts, (QStringList{"Stream write error.", ""}));
    EXPECT_EQ(boxCaptions, (QStringList{QCoreApplication::applicationName(), QCoreApplication::applicationName()}));
}

TEST_F(ErrorHandlingTest, TheRealBoxShowsMarkupAsPlainText)
{
    showWindow();
    setErrorBoxPresenter(showQtErrorBox);
    // Read as rich text, these paths would lose their tags, turn into a link or an image, or show
    // the ampersand entity as a single character. The user has to see the path exactly as it was
    // given.
    const QString messages[] = {
        "Cannot create file /tmp/nodir/<b>xy</b>.bmp",
        "Cannot create file /tmp/<a href=\"http://example.org\">link</a>/x.bmp",
        "Cannot create file /tmp/<img src=\"/tmp/x.png\">&amp;<br>y.bmp",
    };
    for (const QString& message : messages) {
        bool inspected = false;
        // Queued before the throw, because nothing after guardEvent runs while the box is open.
        // The captured references stay valid, since the box closes within the same turn of the
        // loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            inspected = true;
            // Qt names the label inside a message box this way; it is reached by that name because
            // QMessageBox has no accessor for it.
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            EXPECT_EQ(label->text(), message + ".");
            box->button(QMessageBox::Ok)->click();
        });
        guardEvent([&] { throw EFCreateError(message.toStdString()); });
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
        // Equality, not a flag test: a second button beside OK would fail here.
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->windowTitle(), QCoreApplication::applicationName());
        EXPECT_EQ(box->text(), "Out of system resources.");
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(box->screen(), window->screen());
        const QRect area = window->screen()->availableGeometry();
        // The frame geometry counts the title bar and borders, so these too must lie within the
        // part of the screen that windows may use.
        const QRect placed = box->frameGeometry();
        EXPECT_TRUE(area.contains(placed));
        box->button(QMessageBox::Ok)->click();
    });
    guardEvent([] { throw EOutOfResources("Out of system resources"); });
    EXPECT_TRUE(inspected);
}

// The box's caption is the title the rule gives for the executable's name, an
// empty one included: Qt is given no file name to show in its place.
TEST_F(ErrorHandlingTest, TheRealBoxsCaptionFollowsTheTitleRuleForEveryName)
{
    showWindow();
    setErrorBoxPresenter(showQtErrorBox);
    // The expected captions drop the folders, with either kind of slash, and everything from the
    // first dot of the file name: "Schizzo.Prova.exe" gives "Schizzo", while the dot in the folder
    // "a.b" does not count. A name that starts with a dot leaves nothing. Names in capitals keep
    // only the first one, beyond ASCII as well.
    const struct {
        const char* path;
        QString caption;
    } cases[] = {
        {"/usr/bin/pennalo", "pennalo"},
        {"/usr/bin/SCHIZZO.EXE", "Schizzo"},
        {"C:\\Programmi\\Schizzo.Prova.exe", "Schizzo"},
        {"/opt/a.b/PENNALO.", "Pennalo"},
        {"/opt/Pennalo..bin", "Pennalo"},
        {"/opt/ÉLAN.bin", "Élan"},
        {"/opt/ΣΧΕΔΙΟ", "Σχεδιο"},
        {"/opt/.nascosto", ""},
        {"/opt/.Pennalo.exe", ""},
        {"/opt/...", ""},
    };
    for (const auto& c : cases) {
        useApplicationTitle(applicationTitle(c.path));
        bool inspected = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            inspected = true;
            EXPECT_EQ(box->windowTitle(), c.caption) << c.path;
            // The widget's title and that of its native window are separate values, so both are
            // compared.
            EXPECT_EQ(box->windowHandle()->title(), c.caption) << c.path;
            // Where the title is empty, Qt's window systems show the
            // application name instead; it shows nothing either.
            EXPECT_EQ(QCoreApplication::applicationName().trimmed(), c.caption) << c.path;
            box->button(QMessageBox::Ok)->click();
        });
        guardEvent([] { throw EOutOfResources("Out of system resources"); });
        EXPECT_TRUE(inspected) << c.path;
    }
    // The application's name outlives this test and the last case left it without a visible title,
    // so a usual one is set again.
    useApplicationTitle("Pennalo");
}

// A path too long for one line is shown whole: broken after its "/" where it
// can be, anywhere within a name longer than a line, each line inside the box
// and the box inside the screen.
TEST_F(ErrorHandlingTest, TheRealBoxShowsALongPathWhole)
{
    showWindow();
    setErrorBoxPresenter(showQtErrorBox);
    const QString longFolder(240, u'c');
    // The first path has a slash after its 240-letter folder, the second ends in a single name of
    // 489 characters with no slash to break at, and the third offers both a space and several
    // slashes.
    const QString messages[] = {
        "Cannot create file /tmp/" + longFolder + "/prova.bmp",
        "Cannot create file /tmp/" + longFolder + longFolder + "prova.bmp",
        "Cannot create file /tmp/una cartella/" + QString(60, u'x') + "/" + QString(60, u'y') + "/" +
            QString(60, u'z') + "/prova.bmp",
    };
    for (const QString& message : messages) {
        bool inspected = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Sizes and positions are measured below, so the box must be on the screen first.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
            inspected = true;
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            ASSERT_NE(label, nullptr);
            const QStringList lines = label->text().split(u'\n');
            EXPECT_GT(lines.size(), 1);
            // Joining the lines with nothing between them must give back the message and its full
            // stop, so a break may neither drop nor add a character, a space included.
            EXPECT_EQ(lines.join(QString()), message + ".");
            for (const QString& line : lines) {
                EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->contentsRect().width())
                    << line.toStdString();
                // Broken after a "/" wherever the line holds one.
                if (line != lines.last() && line.contains(u'/') && !line.endsWith(u' ')) {
                    EXPECT_TRUE(line.endsWith(u'/')) << line.toStdString();
                }
            }
            // A label lower than its text needs at this width would cut off the bottom lines.
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            EXPECT_TRUE(window->screen()->availableGeometry().contains(box->frameGeometry()));
            box->button(QMessageBox::Ok)->click();
        });
        guardEvent([&] { throw EFCreateError(message.toStdString()); });
        EXPECT_TRUE(inspected) << message.toStdString();
    }
}
