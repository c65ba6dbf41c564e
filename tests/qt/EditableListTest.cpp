// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "drawing/Errors.h"
#include "qt/TForm1.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

// Drives the window's editable lists with real key and mouse events and checks four things after
// them: the selected item, the edit field's text, the changes raised and the canvas pen. Keys go
// to the window's handle, which passes them to whatever has the focus, so a list must be focused
// before typing. The parameterised tests run one body over tables, for typing and for ways of
// leaving a list. Signal spies count from where they are made, so their place among the steps
// decides which changes count.
class EditableListTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        showWindow();
    }

    // The pen shows whether a change reached the drawing: colour through cmbColore, width through
    // cmbSpessore.
    Canvas& canvas() { return window->Image1->canvas(); }

    // The list as Tab leaves it: focused, its whole text highlighted.
    void focusHighlighted(EditableList* list)
    {
        // With the whole text highlighted, the first key typed replaces it instead of being added
        // to it.
        list->setFocus();
        list->lineEdit()->selectAll();
    }

    // The list argument does not steer the keys: they reach the focused widget, so focus the list
    // first. Characters must be Latin-1, since toLatin1 gives 0 for others.
    void type(EditableList* list, const QString& keys)
    {
        for (const QChar c : keys)
            QTest::keyClick(handle(), c.toLatin1());
        (void)list;
    }
};

struct TypingCase {
    const char* name;
    const char* list;
    bool fromEmpty;      // the edit field emptied first; otherwise its text is highlighted
    QString keys;
    // Counted from 0; -1 when the text selects no item.
    int itemIndex;
    QString text;
    // The part that completion added after the typed keys, left highlighted so that the next key
    // replaces it.
    QString highlighted;
    // Changes raised by the keys alone, without the one from emptying the field.
    int changes;
    TColor penColor;
    int penWidth;
    // GoogleTest prints a failing parameter through this, so the report shows the case's name
    // rather than the bytes of the struct.
    friend void PrintTo(const TypingCase& c, std::ostream* out) { *out << c.name; }
};

class TypingTest : public EditableListTest, public testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, CompletesOrEditsAndRaisesChanges)
{
    const TypingCase& c = GetParam();
    auto* list = window->findChild<EditableList*>(c.list);
    ASSERT_NE(list, nullptr);
    focusHighlighted(list);
    if (c.fromEmpty)
        QTest::keyClick(handle(), Qt::Key_Backspace);
    // Made after the Backspace above, whose own change would otherwise be counted.
    QSignalSpy changes(list, &EditableList::changed);

    type(list, c.keys);

    EXPECT_EQ(list->ItemIndex(), c.itemIndex);
    EXPECT_EQ(list->lineEdit()->text(), c.text);
    EXPECT_EQ(list->lineEdit()->selectedText(), c.highlighted);
    EXPECT_EQ(changes.count(), c.changes);
    EXPECT_EQ(canvas().penColor(), c.penColor);
    EXPECT_EQ(canvas().penWidth(), c.penWidth);
}

// A change is raised when the selection moves, not for each key: "b" over the highlighted first
// item stays at 0 and raises none, while "bl" from an empty field goes from -1 to 0 to 4 and
// raises two. In "37" the 3 selects item 2 and sets the width to 3; the 7 then leaves no item, and
// the width stays 3. Typed letters keep their case: "g" gives "giallo", "V" gives "Verde".
INSTANTIATE_TEST_SUITE_P(Lists, TypingTest,
    testing::Values(
        TypingCase{"GSelectsGiallo", "cmbColore", false, "g", 3, "giallo", "iallo", 1, clYellow, 1},
        TypingCase{"BSelectsBiancoWithoutAChange", "cmbColore", false, "b", 0, "bianco", "ianco", 0, clWhite, 1},
        TypingCase{"BThenLSelectsBlu", "cmbColore", true, "bl", 4, "blu", "u", 2, clBlue, 1},
        TypingCase{"CapitalVSelectsVerde", "cmbColore", false, "V", 2, "Verde", "erde", 1, clGreen, 1},
        TypingCase{"ThreeSelectsThree", "cmbSpessore", false, "3", 2, "3", "", 1, clWhite, 3},
        TypingCase{"SevenBeginsNoItem", "cmbSpessore", false, "7", -1, "7", "", 1, clWhite, 1},
        TypingCase{"ThreeThenSeven", "cmbSpessore", false, "37", -1, "37", "", 2, clWhite, 3},
        TypingCase{"ShapeListCompletesToo", "cmbForma", false, "r", 2, "rettangolo", "ettangolo", 1, clWhite, 1}),
    [](const testing::TestParamInfo<TypingCase>& info) { return info.param.name; });

TEST_F(EditableListTest, BackspaceLeavesNoItemAndKeepsThePen)
{
    // Both pens are first moved off their starting values, white and 1, so that a pen kept can be
    // told from a pen reset.
    focusHighlighted(window->cmbColore);
    type(window->cmbColore, "r");
    ASSERT_EQ(canvas().penColor(), clRed);
    focusHighlighted(window->cmbSpessore);
    type(window->cmbSpessore, "2");
    ASSERT_EQ(canvas().penWidth(), 2);

    for (EditableList* list : {window->cmbColore, window->cmbSpessore}) {
        list->setFocus();
        // Drops the highlight left by completion. Otherwise Backspace would remove only the
        // highlighted "osso" and not the last letter of "rosso".
        list->lineEdit()->end(false);
        const QString text = list->lineEdit()->text();
        QSignalSpy changes(list, &EditableList::changed);
        QTest::keyClick(handle(), Qt::Key_Backspace);
        EXPECT_EQ(list->ItemIndex(), -1);
        EXPECT_EQ(list->lineEdit()->text(), text.chopped(1));
        EXPECT_EQ(changes.count(), 1);
    }
    EXPECT_EQ(canvas().penColor(), clRed);
    EXPECT_EQ(canvas().penWidth(), 2);

    // On an empty field Backspace still raises a change.
    window->cmbSpessore->lineEdit()->clear();
    // A new spy, made after clear(), so that only the key press counts.
    QSignalSpy changes(window->cmbSpessore, &EditableList::changed);
    QTest::keyClick(handle(), Qt::Key_Backspace);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(EditableListTest, CtrlBackspaceRemovesTheWordAsTheEditFieldDoes)
{
    EditableList* list = window->cmbColore;
    list->setFocus();
    list->lineEdit()->setText("Giallo Blu");
    // The caret must stand after "Blu", the word to be removed; the space before it stays in the
    // field.
    list->lineEdit()->end(false);
    QSignalSpy changes(list, &EditableList::changed);
    QTest::keyClick(handle(), Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(list->lineEdit()->text(), "Giallo ");
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(EditableListTest, ArrowsMoveTheSelectionWithTheListClosed)
{
    window->cmbColore->setFocus();
    QSignalSpy changes(window->cmbColore, &EditableList::changed);
    // Starts from item 0, so Down gives item 1 and Up returns to 0, one change each.
    QTest::keyClick(handle(), Qt::Key_Down);
    EXPECT_EQ(window->cmbColore->ItemIndex(), 1);
    EXPECT_EQ(window->cmbColore->currentText(), "Rosso");
    EXPECT_EQ(canvas().penColor(), clRed);
    QTest::keyClick(handle(), Qt::Key_Up);
    EXPECT_EQ(window->cmbColore->ItemIndex(), 0);
    EXPECT_EQ(canvas().penColor(), clWhite);
    EXPECT_EQ(changes.count(), 2);
    QTest::keyClick(handle(), Qt::Key_Up);
    EXPECT_EQ(changes.count(), 2) << "no move at the first item, no change";
}

TEST_F(EditableListTest, ChoosingInTheOpenListRaisesAChange)
{
    EditableList* list = window->cmbSpessore;
    list->setFocus();
    list->showPopup();
    QAbstractItemView* view = list->view();
    // The popup may not be on screen as soon as showPopup returns, and the key below is meant for
    // a visible view.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    QSignalSpy changes(list, &EditableList::changed);
    // This moves the highlight only; Return makes the choice. The single change expected covers
    // both steps. Row 3 holds "4", hence the width of 4.
    view->setCurrentIndex(view->model()->index(3, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(list->currentText(), "4");
    EXPECT_EQ(canvas().penWidth(), 4);
}

TEST_F(EditableListTest, OtherEditsLeaveNoItem)
{
    EditableList* list = window->cmbForma;
    // Made before the list gets the focus, so a change raised by focusing or highlighting would
    // break the count of one.
    QSignalSpy changes(list, &EditableList::changed);
    focusHighlighted(list);
    QTest::keyClick(handle(), Qt::Key_Delete);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(list->lineEdit()->text(), "");
}

// A list left with a text that names an item but no item selected, then left
// in each way a user can leave it: the selection and the text stay as they
// are and no change is raised.
struct LeavingCase {
    const char* name;
    // Performs the leaving and must return with any dialog it opened closed again, as the checks
    // follow directly.
    std::function<void(TForm1&)> leave;
    friend void PrintTo(const LeavingCase& c, std::ostream* out) { *out << c.name; }
};

class LeavingTest : public EditableListTest, public testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingTest, KeepsTheSelectionAndTheTextAndRaisesNothing)
{
    // Keys that bring the field to an item's text without selecting the item. In cmbSpessore, Home
    // and 3 turn "1" into "31", which is no item, and Backspace at the end leaves "3" with the
    // index still at -1. In cmbForma, "Linea" gains an "a" and loses it again. A 0 marks a key
    // that carries no text.
    const struct {
        EditableList* list;
        std::vector<std::pair<Qt::Key, char>> keys;
        QString text;
    } lists[] = {
        {window->cmbSpessore, {{Qt::Key_Home, 0}, {Qt::Key_3, '3'}, {Qt::Key_End, 0}, {Qt::Key_Backspace, 0}}, "3"},
        {window->cmbForma, {{Qt::Key_End, 0}, {Qt::Key_A, 'a'}, {Qt::Key_Backspace, 0}}, "Linea"},
    };
    for (const auto& l : lists) {
        // The way of leaving used for the previous list may have activated another window, and
        // keys need this one active.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        focusHighlighted(l.list);
        for (const auto& [key, text] : l.keys)
            QTest::sendKeyEvent(QTest::Click, handle(), key, text ? QString(QChar(text)) : QString(), {});
        ASSERT_EQ(l.list->ItemIndex(), -1);
        ASSERT_EQ(l.list->lineEdit()->text(), l.text);
        QSignalSpy changes(l.list, &EditableList::changed);

        GetParam().leave(*window);
        // Lets events still queued by the leaving run, so that a late change is counted too.
        QCoreApplication::processEvents();

        EXPECT_EQ(l.list->ItemIndex(), -1) << l.list->objectName().toStdString();
        EXPECT_EQ(l.list->lineEdit()->text(), l.text) << l.list->objectName().toStdString();
        EXPECT_EQ(changes.count(), 0) << l.list->objectName().toStdString();
    }
    // The text "3" was never selected as an item, so the width must still be the initial 1.
    EXPECT_EQ(canvas().penWidth(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTest,
    testing::Values(
        LeavingCase{"Tab", [](TForm1& w) {
            QTest::sendKeyEvent(QTest::Click, w.windowHandle(), Qt::Key_Tab, u"\t"_s, {});
        }},
        LeavingCase{"ShiftTab", [](TForm1& w) {
            // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier.
            QTest::sendKeyEvent(QTest::Click, w.windowHandle(), Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        }},
        LeavingCase{"ClickOnAButton", [](TForm1& w) {
            QTest::mouseClick(w.btnCancella, Qt::LeftButton);
        }},
        LeavingCase{"ClickOnThePicture", [](TForm1& w) {
            QTest::mouseClick(w.Image1, Qt::LeftButton, {}, QPoint(30, 30));
        }},
        LeavingCase{"AnotherWindowActivated", [](TForm1&) {
            // Lives until the end of this lambda, so it has taken the activation before it is
            // destroyed.
            QWidget other;
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        }},
        LeavingCase{"ErrorBoxOpens", [](TForm1&) {
            // The call hands back the presenter set until now, which is put back below so that
            // later tests do not open real boxes.
            const ErrorBoxPresenter recorder = setErrorBoxPresenter(showQtErrorBox);
            // Queued before the error is raised: the box blocks guardEvent until it is closed, so
            // the click has to come from the box's own event loop.
            QTimer::singleShot(0, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->button(QMessageBox::Ok)->click();
            });
            guardEvent([] { throw EWriteError("Stream write error"); });
            setErrorBoxPresenter(recorder);
        }},
        LeavingCase{"SaveDialogOpens", [](TForm1& w) {
            // Must be queued before the click on btnSalva, which does not return while the dialog
            // is open. Rejecting it cancels the save.
            QTimer::singleShot(0, [] {
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    dialog->reject();
            });
            w.btnSalva->click();
        }}),
    [](const testing::TestParamInfo<LeavingCase>& info) { return info.param.name; });

// Typing while the list is open works as with the list closed, and the open
// list follows; its own keys still choose.
TEST_F(EditableListTest, TypingWithTheListOpenCompletesTheField)
{
    EditableList* list = window->cmbColore;
    QAbstractItemView* view = list->view();
    const auto open = [&] {
        // Highlights the text on each opening, so the first letter typed starts a new word.
        focusHighlighted(list);
        QTest::keyClick(handle(), Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    };
    // Gives the row highlighted in the open list, or -1 for none, to compare with the item index.
    const auto highlighted = [&] { return view->currentIndex().isValid() ? view->currentIndex().row() : -1; };
    open();
    QSignalSpy changes(list, &EditableList::changed);
    // Running total of expected changes: a step that must raise one compares with ++raised, a step
    // that must raise none with raised.
    int raised = 0;

    // Sent to the view, not the window, since the open list is what receives the keys.
    QTest::keyClick(view, Qt::Key_G, {}, -1);
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(list->lineEdit()->text(), "giallo");
    EXPECT_EQ(list->lineEdit()->selectedText(), "iallo");
    EXPECT_EQ(changes.count(), ++raised);
    EXPECT_EQ(canvas().penColor(), clYellow);
    EXPECT_EQ(highlighted(), 3);
    EXPECT_TRUE(view->isVisible());

    // Removes just the highlighted "iallo". The "g" left is not completed again, the open list
    // loses its highlight, and the pen stays yellow.
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(list->lineEdit()->text(), "g");
    EXPECT_EQ(changes.count(), ++raised);
    EXPECT_EQ(canvas().penColor(), clYellow);
    EXPECT_EQ(highlighted(), -1);

    // The "g" still in the field and this "i" make "gi", which completes to item 3 again; coming
    // from -1, that is a change.
    QTest::keyClick(view, Qt::Key_I, {}, -1);
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(changes.count(), ++raised);

    // The open list's keys: Down moves its highlight only, Enter chooses.
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(changes.count(), raised);
    // Down moved the highlight from row 3 to 4 without selecting it; Return selects it and raises
    // the one change.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(list->ItemIndex(), 4);
    EXPECT_EQ(list->currentText(), "Blu");
    EXPECT_EQ(changes.count(), ++raised);
    EXPECT_EQ(canvas().penColor(), clBlue);

    // Escape closes the list and keeps what typing chose.
    open();
    QTest::keyClick(view, Qt::Key_V, {}, -1);
    // Typing "v" had already selected item 2, so closing the list must not bring back "Blu".
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(list->lineEdit()->text(), "verde");
    EXPECT_EQ(canvas().penColor(), clGreen);
}
