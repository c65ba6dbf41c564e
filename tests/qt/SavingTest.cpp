// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "qt/TForm1.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include <unistd.h>

class SavingTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir("img"));
        previousFolder = QDir::currentPath();
        QDir::setCurrent(folder.path());
        showWindow();
    }

    void TearDown() override
    {
        QDir::setCurrent(previousFolder);
        WindowFixture::TearDown();
    }

    // The dialog answers with this name, and the settings it was opened with are kept.
    void answer(const QString& name)
    {
        window->dlgSalva->executeHook = [this, name](TSaveDialog& dialog) {
            seen = {dialog.FileName, dialog.InitialDir, dialog.Filter, dialog.DefaultExt, dialog.Title};
            if (name.isEmpty())
                return false;
            dialog.FileName = name;
            return true;
        };
    }

    void clickSalva() { QTest::mouseClick(window->btnSalva, Qt::LeftButton); }

    QTemporaryDir folder;
    QString previousFolder;
    QStringList seen;
};

TEST_F(SavingTest, ConfirmedNameIsWrittenWithTheDialogAsSet)
{
    window->dlgSalva->FileName = "left over";
    const QString path = folder.filePath("img/prova.bmp");
    answer(path);
    clickSalva();
    EXPECT_EQ(seen, (QStringList{"", "./img", "Bitmap image (*.bmp)|*.bmp", "bmp", ""}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), 898938);
    EXPECT_EQ(file.read(2), "BM");
    EXPECT_TRUE(boxTexts.isEmpty());
}

// A name longer than the other platform's 259-character buffer is still a
// confirmed name on this one, and dropping it silently would lose the drawing.
TEST_F(SavingTest, LongNameIsWritten)
{
    const QString deep = folder.filePath(QString(120, u'a') + "/" + QString(120, u'b'));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString path = deep + "/" + QString(40, u'c') + ".bmp";
    ASSERT_GT(path.size(), 259);
    answer(path);
    clickSalva();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(boxTexts.isEmpty());
}

TEST_F(SavingTest, NoNameWritesNothingAndShowsNothing)
{
    answer("");
    clickSalva();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size()
                  + QDir(folder.filePath("img")).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
              0);
    EXPECT_TRUE(boxTexts.isEmpty());
}

TEST_F(SavingTest, FailureIsShownAndTheDrawingGoesOn)
{
    pressPicture(Qt::LeftButton, 10, 20);
    releasePicture(Qt::LeftButton, 10, 20);
    movePicture(60, 70);
    const Picture& picture = window->Image1->canvas().picture();
    const std::vector<StoredPixel> before(picture.data(), picture.data() + picture.Width() * picture.Height());

    const QString path = folder.filePath("missing/prova.bmp");
    answer(path);
    clickSalva();
    EXPECT_EQ(boxTexts, QStringList{"Cannot create file " + path + "."});
    EXPECT_FALSE(figureDrawing.primoClic);
    EXPECT_EQ(figureDrawing.ultimo, (Point{60, 70}));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), picture.data())) << "the save changed the picture";

    movePicture(80, 90);
    EXPECT_EQ(figureDrawing.ultimo, (Point{80, 90})) << "the figure did not go on after the box";
}

TEST_F(SavingTest, QtsOwnDialogOpensInImgAndAddsTheExtension)
{
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answered = true;
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(dialog->isSizeGripEnabled());
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.filePath("img")).absolutePath());
        EXPECT_EQ(dialog->nameFilters(), QStringList{"Bitmap image (*.bmp)"});
        EXPECT_EQ(dialog->windowTitle(), QFileDialog::tr("Save As"));
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), "");
        name->setText("prova");
        static_cast<QDialog*>(dialog)->accept();
    });
    clickSalva();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(QFile::exists(folder.filePath("img/prova.bmp")));
    EXPECT_EQ(window->dlgSalva->FileName, QDir(folder.filePath("img/prova.bmp")).absolutePath());
    EXPECT_TRUE(boxTexts.isEmpty());
}

// Without img/ below the working folder the program makes no folder: Qt's
// dialog opens in the working folder itself, and a name is saved there.
TEST_F(SavingTest, QtsOwnDialogWithoutImgOpensInTheWorkingFolder)
{
    ASSERT_TRUE(QDir(folder.filePath("img")).removeRecursively());
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answered = true;
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText("prova");
        static_cast<QDialog*>(dialog)->accept();
    });
    clickSalva();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(QFile::exists(folder.filePath("prova.bmp")));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("img")));
    EXPECT_TRUE(boxTexts.isEmpty());
}

TEST_F(SavingTest, QtsOwnDialogCancelledWritesNothing)
{
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    clickSalva();
    EXPECT_TRUE(QDir(folder.filePath("img")).isEmpty());
    EXPECT_TRUE(window->dlgSalva->FileName.isEmpty());
    EXPECT_TRUE(boxTexts.isEmpty());
}

// A settings file of Qt's with odd values where Qt would look for it: the
// dialog opens as it does without one, and the file stays as it was.
TEST_F(SavingTest, QtsOwnDialogReadsAndWritesNoSettings)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QString file = config.filePath("QtProject.conf");
    const QString elsewhere = config.path();
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.beginGroup("FileDialog");
        settings.setValue("viewMode", "List");
        settings.setValue("history", QStringList{QUrl::fromLocalFile(elsewhere).toString()});
        settings.setValue("lastVisited", QUrl::fromLocalFile(elsewhere).toString());
        settings.setValue("sidebarWidth", 7);
        settings.setValue("shortcuts", QStringList{QUrl::fromLocalFile(elsewhere).toString()});
        settings.setValue("qtVersion", QT_VERSION_STR);
    }
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray content = original.readAll();
    original.close();
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, config.path());

    keepNoToolkitSettings();
    for (const bool confirm : {false, true}) {
        bool answered = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answered = true;
            EXPECT_EQ(dialog->viewMode(), QFileDialog::Detail) << "Qt's default view";
            EXPECT_FALSE(dialog->history().contains(elsewhere));
            EXPECT_FALSE(dialog->sidebarUrls().contains(QUrl::fromLocalFile(elsewhere)));
            if (confirm) {
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText("prova");
                static_cast<QDialog*>(dialog)->accept();
            } else {
                dialog->reject();
            }
        });
        clickSalva();
        EXPECT_TRUE(answered);
    }
    EXPECT_TRUE(QFile::exists(folder.filePath("img/prova.bmp")));
    EXPECT_EQ(QDir(config.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"QtProject.conf"});
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), content);
}

// Keys as the window system hands them: to the window that has the focus.
static void typeIntoFocusWindow(const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(QGuiApplication::focusWindow(), c.toLatin1());
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
}

// The main window activated while the dialog or the box is open (a click on
// it, under some X11 window managers): the keyboard goes back to the modal
// window, and what is typed next reaches it.
TEST_F(SavingTest, ActivatedMainWindowHandsTheKeyboardBack)
{
    bool typed = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        handle()->requestActivate();
        QTest::qWait(50);
        EXPECT_EQ(QGuiApplication::focusWindow(), dialog->windowHandle());
        typed = true;
        typeIntoFocusWindow("prova");
        if (dialog->isVisible())
            dialog->reject();
    });
    clickSalva();
    EXPECT_TRUE(typed);
    EXPECT_TRUE(QFile::exists(folder.filePath("img/prova.bmp")));

    // The real box, for a name in a folder that does not exist.
    const ErrorBoxPresenter recording = setErrorBoxPresenter(showQtErrorBox);
    answer(folder.filePath("manca/prova.bmp"));
    bool closed = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        handle()->requestActivate();
        QTest::qWait(50);
        EXPECT_EQ(QGuiApplication::focusWindow(), box->windowHandle());
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        closed = !box->isVisible();
        if (!closed)
            box->accept();
    });
    clickSalva();
    setErrorBoxPresenter(recording);
    EXPECT_TRUE(closed);
}

// What a typed name and Enter do in Qt's own dialog opened on img, with a
// working folder that holds folders of the same names as the shown one's.
class TypedNameTest : public SavingTest {
protected:
    struct Outcome {
        QString shown;    // the folder the dialog shows after Enter, if still open
        QString written;  // the file written, if the dialog closed with a name
        QString warned;   // the text of a warning the dialog showed
        QString nameBox;  // what the name box holds after Enter, if still open
        bool completing = false;  // the name box's completion list is open then
        QStringList listed;  // the names the dialog's list shows then
    };
    struct Expected {
        QString shown;
        QString written;
        QString warned;
    };

    // Paths relative to the working folder.
    QString relative(const QString& path) const { return QDir(folder.path()).relativeFilePath(QDir::cleanPath(path)); }

    Outcome type(const QString& text, bool readList = false) { return type(QStringList{text}, readList); }

    // Each entry typed into the name box and confirmed with Enter, in turn;
    // with readList, the names listed then are read too.
    Outcome type(const QStringList& entries, bool readList = false)
    {
        Outcome outcome;
        QTimer warnings;
        warnings.callOnTimeout([&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                outcome.warned = box->text();
                box->accept();
            }
        });
        warnings.start(10);
        bool typed = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr);
            // As for a person typing: the name box has the focus, which makes
            // the dialog's list follow the typed text.
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            ASSERT_TRUE(edit->hasFocus());
            typed = true;
            for (const QString& text : entries) {
                QTest::keyClicks(edit, text);
                QTest::keyClick(edit, Qt::Key_Return);
                if (!dialog->isVisible())
                    break;
            }
            if (dialog->isVisible()) {
                outcome.shown = relative(dialog->directory().absolutePath());
                outcome.nameBox = edit->text();
                // (Qt's completer opens its list a moment after a keystroke;
                // it matters where a folder was opened, which empties the box.)
                if (outcome.nameBox.isEmpty())
                    QTest::qWait(100);
                outcome.completing = edit->completer() && edit->completer()->popup()->isVisible();
                if (readList)
                    outcome.listed = listedNames(*dialog);
                dialog->reject();
            }
        });
        clickSalva();
        EXPECT_TRUE(typed);
        if (!window->dlgSalva->FileName.isEmpty()) {
            outcome.written = relative(window->dlgSalva->FileName);
            EXPECT_TRUE(QFile::exists(window->dlgSalva->FileName)) << entries.join('|').toStdString();
        }
        return outcome;
    }

    // The names the dialog's list shows, once the folder is read.
    static QStringList listedNames(QFileDialog& dialog)
    {
        auto* names = dialog.findChild<QFileSystemModel*>();
        auto* view = dialog.findChild<QAbstractItemView*>("treeView");
        if (!names || !view)
            return {};
        QStringList listed;
        [[maybe_unused]] const bool read = QTest::qWaitFor([&] {
            listed.clear();
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(root); ++row)
                listed << view->model()->index(row, 0, root).data().toString();
            return !listed.isEmpty();
        }, 2000);
        listed.sort();
        return listed;
    }
};

TEST_F(TypedNameTest, NamesAreReadAgainstTheShownFolder)
{
    const QDir work(folder.path());
    for (const char* made : {"img/sub", "img/due parole", "img/cartella.bmp", "sub", "altrove"})
        ASSERT_TRUE(work.mkpath(made));
    const QString absolute = work.filePath("img/sub");
    const struct {
        QString typed;
        Expected expected;
    } cases[] = {
        {"prova", {"", "img/prova.bmp", ""}},
        {"prova.bmp", {"", "img/prova.bmp", ""}},
        {"v1.2", {"", "img/v1.2", ""}},
        {"una prova", {"", "img/una prova.bmp", ""}},
        // Folders of the working folder are no folders here.
        {"img", {"", "img/img.bmp", ""}},
        {"altrove", {"", "img/altrove.bmp", ""}},
        // Folders of the shown folder are opened, with or without a final separator.
        {"sub", {"img/sub", "", ""}},
        {"sub/", {"img/sub", "", ""}},
        {"due parole", {"img/due parole", "", ""}},
        {"cartella", {"img/cartella.bmp", "", ""}},
        {"sub/dentro", {"", "img/sub/dentro.bmp", ""}},
        // A name that ends in a separator is never a file.
        {"altrove/", {"img", "", "altrove/"}},
        {"sub/nuova/", {"img", "", "sub/nuova/"}},
        // Odd names: a pattern writes nothing and stays in the name box, a
        // name of spaces only is refused, trailing spaces are dropped.
        {"*.png", {"img", "", ""}},
        {"*", {"img", "", ""}},
        {"a?b", {"img", "", ""}},
        {"   ", {"img", "", ""}},
        {"prova  ", {"", "img/prova.bmp", ""}},
        {"sub/   ", {"img", "", ""}},
        {"..", {".", "", ""}},
        {"../", {".", "", ""}},
        {"../fuori", {"", "fuori.bmp", ""}},
        {absolute, {"img/sub", "", ""}},
        {absolute + "/assoluto", {"", "img/sub/assoluto.bmp", ""}},
    };
    for (const auto& c : cases) {
        const Outcome outcome = type(c.typed);
        EXPECT_EQ(outcome.shown.toStdString(), c.expected.shown.toStdString()) << c.typed.toStdString();
        EXPECT_EQ(outcome.written.toStdString(), c.expected.written.toStdString()) << c.typed.toStdString();
        if (c.expected.warned.isEmpty())
            EXPECT_EQ(outcome.warned, "") << c.typed.toStdString();
        else
            EXPECT_TRUE(outcome.warned.contains(c.expected.warned)) << c.typed.toStdString() << ": " << outcome.warned.toStdString();
    }
    EXPECT_TRUE(boxTexts.isEmpty());
}

// A folder opened from the name box leaves the box empty, so that the next
// name is a file's in that folder, not one added to the folder's name.
TEST_F(TypedNameTest, OpenedFolderEmptiesTheNameBox)
{
    const QDir work(folder.path());
    for (const char* made : {"img/cartella", "img/altra.bmp"})
        ASSERT_TRUE(work.mkpath(made));
    const struct {
        QStringList typed;
        QString written;
    } cases[] = {
        {{"cartella", "dentro"}, "img/cartella/dentro.bmp"},
        {{"cartella/", "dentro"}, "img/cartella/dentro.bmp"},
        {{"altra", "dentro"}, "img/altra.bmp/dentro.bmp"},
        {{work.filePath("img/cartella"), "dentro"}, "img/cartella/dentro.bmp"},
        {{"cartella", "..", "fuori"}, "img/fuori.bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(type(c.typed).written.toStdString(), c.written.toStdString()) << c.typed.join('|').toStdString();
    // Typing the name opens the completion list; the folder opened closes it,
    // so that it covers nothing and the first Escape cancels the dialog.
    const Outcome opened = type("cartella");
    EXPECT_EQ(opened.shown, "img/cartella");
    EXPECT_EQ(opened.nameBox, "");
    EXPECT_FALSE(opened.completing) << "the completion list stayed open over the opened folder";
}

// A pattern confirmed in the name box shows the names it matches, with the
// folders, stays in the box and writes nothing.
TEST_F(TypedNameTest, PatternShowsTheNamesItMatches)
{
    const QDir work(folder.path());
    ASSERT_TRUE(work.mkpath("img/cartella"));
    for (const char* made : {"img/uno.png", "img/due.bmp", "img/a1b", "img/ab"}) {
        QFile file(work.filePath(made));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QStringList before = QDir(work.filePath("img")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const struct {
        QString typed;
        QStringList listed;
    } cases[] = {
        {"*.png", {"cartella", "uno.png"}},
        {"a?b", {"a1b", "cartella"}},
        {"*", {"a1b", "ab", "cartella", "due.bmp", "uno.png"}},
        {"cartella/*.png", {}},
    };
    for (const auto& c : cases) {
        const Outcome outcome = type(c.typed, true);
        EXPECT_EQ(outcome.written, "") << c.typed.toStdString();
        EXPECT_EQ(outcome.nameBox, c.typed) << c.typed.toStdString();
        EXPECT_EQ(outcome.listed, c.listed) << c.typed.toStdString() << ": " << outcome.listed.join(' ').toStdString();
    }
    EXPECT_EQ(type("cartella/*.png").shown, "img/cartella");
    EXPECT_EQ(QDir(work.filePath("img")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// The dialog lists a folder without reading what its files hold: a file whose
// read never ends (/proc/kmsg, which only root may open) would otherwise stop
// the program for good.
TEST_F(TypedNameTest, ListingAFolderReadsNoFile)
{
    const QString pdf = folder.filePath("img/dati");
    {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }
    const QString sniffed = QMimeDatabase().mimeTypeForFile(pdf).comment();
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answered = true;
        ASSERT_NE(dialog->iconProvider(), nullptr);
        EXPECT_NE(dialog->iconProvider()->type(QFileInfo(pdf)).toStdString(), sniffed.toStdString())
            << "the type came from the content";
        dialog->reject();
    });
    clickSalva();
    EXPECT_TRUE(answered);

    if (geteuid() != 0)
        GTEST_SKIP() << "/proc/kmsg can be opened by root only";
    // Should the program block on /proc/kmsg, lines written to the kernel's log
    // until Qt's read of 16 KiB is served end it, and the test fails instead of
    // hanging.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::atomic<bool> blocked = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (finished.wait_for(lock, std::chrono::seconds(30), [&] { return done; }))
            return;
        blocked = true;
        const std::string line = "ui_tests: the save dialog blocked on /proc/kmsg " + std::string(900, '.') + "\n";
        while (!finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; }))
            std::ofstream("/dev/kmsg") << line;
    });
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        QTest::keyClicks(edit, "/proc/");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(dialog->directory().absolutePath(), "/proc");
        EXPECT_TRUE(loaded.wait(20000));
        // The listed files' details arrive in batches after the folder is read.
        QTest::qWait(1500);
        dialog->reject();
    });
    clickSalva();
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    EXPECT_FALSE(blocked) << "the program stopped on a file of /proc";
}
