/*
 * Sends synthetic keys to the window's editable lists and checks what each edit leaves behind: the
 * item index, the text and its highlighted part, the number of changes raised, and the pen of the
 * picture's canvas. Keys go to the window's handle rather than to a list, so a test gives the list
 * the focus first. The parameterised test runs a table of typed keys, and the other tests cover
 * Backspace, Delete, the arrows and the open list. Where earlier steps may have raised changes,
 * the counter is read beforehand and only the difference is compared.
 */
#include "WindowFixture.h"

#include "ui/TForm1.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>

class EditableListTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        showWindow();
    }

    Canvas& canvas() { return window->Image1->canvas(); }

    // The list as Tab leaves it: focused, its whole text highlighted.
    void focusHighlighted(EditableList* list)
    {
        list->setFocus();
        list->lineEdit()->selectAll();
    }

    // The keys reach whichever widget has the focus, so call focusHighlighted or setFocus before
    // this. Each character passes through toLatin1, which limits the keys to Latin-1.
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
    int itemIndex;
    QString text;
    QString highlighted;
    // Counts only the changes raised by the keys, not by the Backspace that empties the field.
    int changes;
    TColor penColor;
    int penWidth;
    // GoogleTest finds this by argument lookup and prints the case's name in a failure instead of
    // its raw bytes.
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
    // Read after the optional Backspace, because that key raises a change of its own.
    const int before = list->changesRaised();

    type(list, c.keys);

    EXPECT_EQ(list->ItemIndex(), c.itemIndex);
    EXPECT_EQ(list->lineEdit()->text(), c.text);
    EXPECT_EQ(list->lineEdit()->selectedText(), c.highlighted);
    EXPECT_EQ(list->changesRaised() - before, c.changes);
    EXPECT_EQ(canvas().penColor(), c.penColor);
    EXPECT_EQ(canvas().penWidth(), c.penWidth);
}

// A change means a new item or a new text without one: "b" on the list already at item 0 raises
// none, while "bl" from an empty field raises two, first for bianco and then for blu. In "37" the
// 3 sets the width to 3, and the 7 leaves no item but keeps that width.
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
    focusHighlighted(window->cmbColore);
    type(window->cmbColore, "r");
    ASSERT_EQ(canvas().penColor(), clRed);
    focusHighlighted(window->cmbSpessore);
    type(window->cmbSpessore, "2");
    ASSERT_EQ(canvas().penWidth(), 2);

    for (EditableList* list : {window->cmbColore, window->cmbSpessore}) {
        list->setFocus();
        // Moves the cursor to the end and drops the highlight, so Backspace removes one character
        // ("2" becomes empty) and not a highlighted completion.
        list->lineEdit()->end(false);
        const QString text = list->lineEdit()->text();
        const int before = list->changesRaised();
        QTest::keyClick(handle(), Qt::Key_Backspace);
        EXPECT_EQ(list->ItemIndex(), -1);
        EXPECT_EQ(list->lineEdit()->text(), text.chopped(1));
        EXPECT_EQ(list->changesRaised() - before, 1);
    }
    EXPECT_EQ(canvas().penColor(), clRed);
    EXPECT_EQ(canvas().penWidth(), 2);

    // On an empty field Backspace still raises a change.
    window->cmbSpessore->lineEdit()->clear();
    const int before = window->cmbSpessore->changesRaised();
    QTest::keyClick(handle(), Qt::Key_Backspace);
    EXPECT_EQ(window->cmbSpessore->changesRaised() - before, 1);
}

TEST_F(EditableListTest, ArrowsMoveTheSelectionWithTheListClosed)
{
    window->cmbColore->setFocus();
    // Counts the signal itself, where other tests read changesRaised().
    QSignalSpy changes(window->cmbColore, &EditableList::changed);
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
    // Runs the event loop until the popup is really shown, since the Return key is sent to its
    // view.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    QSignalSpy changes(list, &EditableList::changed);
    // This only moves the view's current row; Return makes the choice. Row 3 holds "4", which
    // becomes the pen width.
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
    focusHighlighted(list);
    QTest::keyClick(handle(), Qt::Key_Delete);
    EXPECT_EQ(list->ItemIndex(), -1);
    // The whole count is compared, so focusing the list and highlighting its text must raise no
    // change either.
    EXPECT_EQ(list->changesRaised(), 1);
    EXPECT_EQ(list->lineEdit()->text(), "");
}
