/*
 * Checks how an exception thrown in an event handler becomes an error box. guardEvent catches it,
 * errorBoxMessage turns it into a message or into none, errorBoxText completes the final
 * punctuation, and the current presenter shows the result. The first tests call the text functions
 * directly, along with the one that derives the application's title from the executable's path.
 * The last two go through guardEvent, first with the fixture's recorded texts and then with a real
 * modal box.
 */
#include "WindowFixture.h"

#include "app/ErrorBox.h"
#include "app/Title.h"
#include "drawing/Errors.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

// The stop depends on the last character alone. The table has none added after a full stop,
// exclamation mark, closing bracket, comma, dash or space, but one after a question mark, slash,
// colon, digit or letter, accented ones included. An empty message stays empty.
TEST(ErrorBoxText, FinalFullStopFollowsTheLastCharacter)
{
    const struct {
        QString message;
        QString shown;
    } cases[] = {
        {"Out of system resources", "Out of system resources."},
        {"Cannot create file /tmp/x.bmp", "Cannot create file /tmp/x.bmp."},
        {"Already ends.", "Already ends."},
        {"Shouted!", "Shouted!"},
        {"(bracketed)", "(bracketed)"},
        {"Comma,", "Comma,"},
        {"Dash-", "Dash-"},
        {"Trailing space ", "Trailing space "},
        {"Asked?", "Asked?."},
        {"Slash/", "Slash/."},
        {"Colon:", "Colon:."},
        {"Digit 7", "Digit 7."},
        {QString::fromUtf8("Perché"), QString::fromUtf8("Perché.")},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorBoxText(c.message), c.shown) << c.message.toStdString();
}

// No value means that no box is shown; an empty string means a box without text. A thrown value
// that is no exception object, such as 42, gives the empty string.
TEST(ErrorBoxMessage, WhatEachKindOfErrorShows)
{
    auto messageOf = [](auto error) { return errorBoxMessage(std::make_exception_ptr(error)); };
    EXPECT_EQ(messageOf(EAbort()), std::nullopt);
    EXPECT_EQ(messageOf(EFCreateError("Cannot create file a.bmp")), QString("Cannot create file a.bmp"));
    EXPECT_EQ(messageOf(std::runtime_error("plain")), QString("plain"));
    EXPECT_EQ(messageOf(Exception("")), QString(""));
    EXPECT_EQ(messageOf(42), QString(""));
}

// The directory is dropped first, so its dots do not count, and the name is then cut at its first
// dot: ".hidden" leaves nothing. A name all in capitals keeps only its first one; others stay as
// they are.
TEST(ApplicationTitle, ComesFromTheExecutableName)
{
    const struct {
        QString path;
        QString title;
    } cases[] = {
        {"/usr/local/bin/pennalo", "pennalo"},
        {"/usr/local/bin/Pennalo", "Pennalo"},
        {"Schizzo.Prova.exe", "Schizzo"},
        {"SCHIZZO.EXE", "Schizzo"},
        {"/home/a.b/PENNALO", "Pennalo"},
        {"/opt/ÈLAN.bin", "Èlan"},
        {"/opt/.hidden", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applicationTitle(c.path), c.title) << c.path.toStdString();
}

class ErrorHandlingTest : public WindowFixture {};

TEST_F(ErrorHandlingTest, AbortIsSilentAndOthersAreShown)
{
    guardEvent([] { throw EAbort(); });
    EXPECT_TRUE(boxTexts.isEmpty());
    guardEvent([] { throw EWriteError("Stream write error"); });
    guardEvent([] { throw 7; });
    // The thrown 7 still opens a box, recorded as an empty text.
    EXPECT_EQ(boxTexts, (QStringList{"Stream write error.", ""}));
    EXPECT_EQ(boxCaptions, (QStringList{QCoreApplication::applicationName(), QCoreApplication::applicationName()}));
}

TEST_F(ErrorHandlingTest, TheRealBoxIsCriticalWithOneOkAndTheTitle)
{
    showWindow();
    setErrorBoxPresenter(presentErrorBox);
    // Shows that the checks ran: a failed assertion inside the lambda leaves only the lambda.
    bool inspected = false;
    // Must be queued before the error, because guardEvent returns only after the box is closed.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        inspected = true;
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->windowTitle(), QCoreApplication::applicationName());
        EXPECT_EQ(box->text(), "Out of system resources.");
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(box->screen(), window->screen());
        const QRect area = window->screen()->availableGeometry();
        const QRect placed = box->frameGeometry();
        EXPECT_TRUE(area.contains(placed));
        // Comes last, since it ends the box's event loop and lets guardEvent return.
        box->button(QMessageBox::Ok)->click();
    });
    guardEvent([] { throw EOutOfResources("Out of system resources"); });
    EXPECT_TRUE(inspected);
}
