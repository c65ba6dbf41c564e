// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "ui/TForm1.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

// Clicks the save button of a real window and checks the files, the message boxes and the figure
// being drawn. SetUp makes a temporary folder with "img" in it and enters it before the window is
// shown, because the dialog's folder is the relative "./img". From there a test either calls
// answer, which puts a function in the dialog's place, or leaves Qt's own dialog to open and works
// it from a timer queued before the click. Both ways end in the same checks on the disk and on
// boxTexts.
class SavingTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir("img"));
        // Read before the change below. The current folder belongs to the whole process, so
        // TearDown has to put it back for the tests that follow.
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
        // The hook captures the name by copy and the fixture by pointer. It lists the settings
        // before writing the name, and the tests compare them by position: FileName, InitialDir,
        // Filter, DefaultExt, Title. An empty name stands for a cancelled dialog.
        window->dlgSalva->executeHook = [this, name](TSaveDialog& dialog) {
            seen = {dialog.FileName, dialog.InitialDir, dialog.Filter, dialog.DefaultExt, dialog.Title};
            if (name.isEmpty())
                return false;
            dialog.FileName = name;
            return true;
        };
    }

    // The click is delivered at once, so the save is over when this returns, even when a modal
    // dialog ran in between.
    void clickSalva() { QTest::mouseClick(window->btnSalva, Qt::LeftButton); }

    QTemporaryDir folder;
    QString previousFolder;
    QStringList seen;
};

TEST_F(SavingTest, ConfirmedNameIsWrittenWithTheDialogAsSet)
{
    // A name from an earlier save; the empty first entry in seen shows that the click clears it
    // before the dialog opens.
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
    // The parts below the temporary folder alone come to 120 + 1 + 120 + 1 + 44 = 286 characters,
    // over 259 wherever that folder lies, while each single name stays short enough for common
    // file systems.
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
    // Files are counted both in the current folder and in "img". The "img" folder itself does not
    // count, as the filter takes files alone.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size()
                  + QDir(folder.filePath("img")).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
              0);
    EXPECT_TRUE(boxTexts.isEmpty());
}

TEST_F(SavingTest, FailureIsShownAndTheDrawingGoesOn)
{
    // One click at (10, 20) starts a figure and the movement draws it as far as (60, 70), so the
    // failing save comes in the middle of a figure.
    pressPicture(Qt::LeftButton, 10, 20);
    releasePicture(Qt::LeftButton, 10, 20);
    movePicture(60, 70);
    const Picture& picture = window->Image1->canvas().picture();
    // A copy of the pixels, because picture refers to the window's live picture and would
    // otherwise be compared with itself.
    const std::vector<StoredPixel> before(picture.data(), picture.data() + picture.Width() * picture.Height());

    const QString path = folder.filePath("missing/prova.bmp");
    answer(path);
    clickSalva();
    // The box shows the writer's message with a full stop added.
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
    // The dialog runs its own event loop inside the click, and the timer fires in that loop.
    // Queued after the click, it would come too late, since the click does not return until the
    // dialog is closed.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // A failed ASSERT leaves just this function and not the test, so the flag tells the test
        // that the dialog was found.
        answered = true;
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(dialog->isSizeGripEnabled());
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.filePath("img")).absolutePath());
        EXPECT_EQ(dialog->nameFilters(), QStringList{"Bitmap image (*.bmp)"});
        EXPECT_EQ(dialog->defaultSuffix(), "bmp");
        EXPECT_EQ(dialog->windowTitle(), QFileDialog::tr("Save As"));
        // The object name Qt gives the name field of its own dialog; a native dialog has no such
        // child.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), "");
        name->setText("prova");
        // accept is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so QFileDialog's version still runs and "prova" comes out as "prova.bmp".
        static_cast<QDialog*>(dialog)->accept();
    });
    clickSalva();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(QFile::exists(folder.filePath("img/prova.bmp")));
    EXPECT_EQ(window->dlgSalva->FileName, QDir(folder.filePath("img/prova.bmp")).absolutePath());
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
    // A cancelled dialog leaves no name behind.
    EXPECT_TRUE(window->dlgSalva->FileName.isEmpty());
    EXPECT_TRUE(boxTexts.isEmpty());
}

// A settings file of Qt's with odd values where Qt would look for it: the
// dialog opens as it does without one, and the file stays as it was.
TEST_F(SavingTest, QtsOwnDialogReadsAndWritesNoSettings)
{
    // Apart from the folder the test saves in, so that the listing at the end shows what was
    // written to the settings and nothing else.
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QString file = config.filePath("QtProject.conf");
    const QString elsewhere = config.path();
    {
        // The block ends the life of settings, which writes the values out; the content read below
        // is therefore complete.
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
    // Each format and scope is pointed at the odd file's folder, so a lookup through any of them
    // would find it.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, config.path());

    // Called after the paths are set, so that the loop above cannot undo what it does.
    keepNoToolkitSettings();
    // Cancelled first, then confirmed. The second opening would also show anything the first had
    // stored on closing.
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
    // Hidden entries are listed too, so a lock file or a temporary one left there would fail the
    // test.
    EXPECT_EQ(QDir(config.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"QtProject.conf"});
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), content);
}
