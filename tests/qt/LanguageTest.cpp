// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Run by ctest under an Italian, an English and a Hebrew locale (LANG, LC_ALL
// and LANGUAGE), with Qt's translations installed as the program installs them.

#include "WindowFixture.h"

#include "drawing/Errors.h"
#include "qt/TForm1.h"
#include "ui/WindowDescription.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Qt's own texts as the user reads them: without the "&" of a shortcut key
// and without the shortcut shown after a tab.
std::string shown(QString text)
{
    text = text.left(text.indexOf(u'\t'));
    return text.remove(u'&').toStdString();
}

struct QtTexts {
    const char* dialogTitle;
    const char* lookIn;
    const char* fileName;
    const char* fileType;
    const char* save;
    const char* cancel;
    const char* undo;
};

}

class LanguageTest : public WindowFixture {
protected:
    static void SetUpTestSuite() { installQtTranslations(); }

    // The texts Qt shows in the locale the test runs under.
    static const QtTexts& expected()
    {
        static const QtTexts italian{"Salva come", "Cerca in:", "Nome del file:", "File di tipo:", "Salva", "Annulla",
                                     "Annulla"};
        static const QtTexts english{"Save As", "Look in:", "File name:", "Files of type:", "Save", "Cancel", "Undo"};
        return QLocale().language() == QLocale::Italian ? italian : english;
    }
};

TEST_F(LanguageTest, QtsOwnTextsFollowTheLocaleAndTheProgramsStay)
{
    const QLocale::Language language = QLocale().language();
    ASSERT_TRUE(language == QLocale::Italian || language == QLocale::English || language == QLocale::Hebrew)
        << "run under LANG=it_IT.UTF-8, en_US.UTF-8 or he_IL.UTF-8, not " << QLocale().name().toStdString();
    showWindow();

    // The main window: its texts as described, laid out from the left.
    EXPECT_EQ(window->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(window->windowTitle(), QString::fromStdString(mainWindowDescription().caption));
    for (const ControlDescription& control : mainWindowDescription().controls) {
        const QString name = QString::fromStdString(control.name);
        if (auto* label = window->findChild<QLabel*>(name)) {
            EXPECT_EQ(label->text(), QString::fromStdString(control.caption));
        }
        if (auto* button = window->findChild<QPushButton*>(name)) {
            EXPECT_EQ(button->text(), QString::fromStdString(control.caption));
        }
        if (auto* list = window->findChild<QComboBox*>(name)) {
            std::vector<std::string> items;
            for (int i = 0; i < list->count(); ++i)
                items.push_back(list->itemText(i).toStdString());
            EXPECT_EQ(items, control.items);
        }
    }

    // The lists' context menu is Qt's.
    QLineEdit* edit = window->cmbForma->lineEdit();
    QContextMenuEvent menuRequest(QContextMenuEvent::Keyboard, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &menuRequest);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->actions().isEmpty());
    const std::string firstEntry = shown(menu->actions().first()->text());
    menu->close();

    // The save dialog is Qt's, but for the file type, which is the program's.
    bool inspected = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        inspected = true;
        const QtTexts& qt = expected();
        if (language != QLocale::Hebrew) {
            EXPECT_EQ(shown(dialog->windowTitle()), qt.dialogTitle);
            EXPECT_EQ(shown(dialog->findChild<QLabel*>("lookInLabel")->text()), qt.lookIn);
            EXPECT_EQ(shown(dialog->findChild<QLabel*>("fileNameLabel")->text()), qt.fileName);
            EXPECT_EQ(shown(dialog->findChild<QLabel*>("fileTypeLabel")->text()), qt.fileType);
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_NE(buttons, nullptr);
            EXPECT_EQ(shown(buttons->button(QDialogButtonBox::Save)->text()), qt.save);
            EXPECT_EQ(shown(buttons->button(QDialogButtonBox::Cancel)->text()), qt.cancel);
            EXPECT_EQ(firstEntry, qt.undo);
        }
        EXPECT_EQ(dialog->layoutDirection(), language == QLocale::Hebrew ? Qt::RightToLeft : Qt::LeftToRight);
        EXPECT_EQ(dialog->findChild<QComboBox*>("fileTypeCombo")->currentText(), "Bitmap image (*.bmp)");
        dialog->reject();
    });
    window->dlgSalva->executeHook = nullptr;
    QTest::mouseClick(window->btnSalva, Qt::LeftButton);
    EXPECT_TRUE(inspected);

    // The error box: the program's caption and message, Qt's button.
    setErrorBoxPresenter(showQtErrorBox);
    inspected = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        inspected = true;
        EXPECT_EQ(box->windowTitle(), QCoreApplication::applicationName());
        EXPECT_EQ(box->text(), "Cannot create file /tmp/x.bmp.");
        if (language != QLocale::Hebrew) {
            EXPECT_EQ(shown(box->button(QMessageBox::Ok)->text()), "OK");
        }
        box->button(QMessageBox::Ok)->click();
    });
    guardEvent([] { throw EFCreateError("Cannot create file /tmp/x.bmp"); });
    EXPECT_TRUE(inspected);
}
