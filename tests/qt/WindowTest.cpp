// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "drawing/Canvas.h"
#include "drawing/Errors.h"
#include "qt/TForm1.h"
#include "ui/Scaling.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <map>
#include <memory>

namespace {

// One row per widget expected directly inside the window. ControlsAreTheDescribedOnes compares
// each field with the live widget, so a control added to a row is checked with no further code.
struct ExpectedControl {
    const char* name;
    const char* className;
    // A width and height of 0 make isEmpty() true, which selects the check by position and size
    // hint instead of by exact geometry. {280, 400, 0, 0} therefore pins only the point (280,
    // 400).
    QRect bounds;            // labels: the top-left corner only; they size to their captions
    QString text;            // caption, or the list's edit text
    QStringList items;
    bool takesFocus;
    QString accessibleName;
};

const ExpectedControl expectedControls[] = {
    {"Image1", "PictureControl", {16, 16, 609, 369}, {}, {}, false, "Disegno"},
    {"Label1", "QLabel", {280, 400, 0, 0}, "Spessore:", {}, false, "Spessore:"},
    {"Label2", "QLabel", {168, 400, 0, 0}, "Colore:", {}, false, "Colore:"},
    {"Label3", "QLabel", {16, 400, 0, 0}, "Forma:", {}, false, "Forma:"},
    {"cmbForma", "EditableList", {16, 416, 113, 21}, "Linea", {"Linea", "Cerchio", "Rettangolo"}, true, "Forma"},
    {"cmbColore", "EditableList", {168, 416, 65, 21}, "Bianco", {"Bianco", "Rosso", "Verde", "Giallo", "Blu"}, true,
     "Colore"},
    {"cmbSpessore", "EditableList", {280, 416, 57, 21}, "1", {"1", "2", "3", "4"}, true, "Spessore"},
    {"btnCancella", "QPushButton", {368, 416, 121, 25}, "Cancella tutto", {}, true, "Cancella tutto"},
    {"btnSalva", "QPushButton", {512, 416, 113, 25}, "Salva disegno...", {}, true, "Salva disegno..."},
};

// Gives the visible text whatever kind of widget it is, so that a single comparison serves every
// row of the table. A widget that is no label, button or list yields a null string, which compares
// equal to the empty text in the Image1 row.
QString textOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return button->text();
    if (auto* list = dynamic_cast<EditableList*>(widget))
        return list->currentText();
    return {};
}

// Collects the entries in list order, so the comparison also catches a changed order. A widget
// that is not a list gives an empty QStringList, matching the {} in its row.
QStringList itemsOf(QWidget* widget)
{
    QStringList items;
    if (auto* list = dynamic_cast<EditableList*>(widget))
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
    return items;
}

// A spy on the change event of each list, attached at the first event the list
// receives: that comes while the list is being made, before anything can select
// an item in it.
class ListChangeSpies : public QObject {
public:
    // A filter on the application object sees events for the objects of its thread before they do.
    // This object must therefore exist before the window is made; the tests declare it ahead of
    // makeWindow() or showWindow().
    ListChangeSpies() { QCoreApplication::instance()->installEventFilter(this); }

    // Null means that no event has reached the list, which is different from a spy that counted 0
    // changes. The spy stays owned by the map and must not be used after this object is gone.
    const QSignalSpy* of(const EditableList* list) const
    {
        const auto found = spies_.find(list);
        return found == spies_.end() ? nullptr : found->second.get();
    }

protected:
    bool eventFilter(QObject* watched, QEvent*) override
    {
        // While a base-class constructor runs, the object does not yet report itself as an
        // EditableList and the cast gives null, so the spy is attached at the first event after
        // that. The contains() test keeps the first spy and its count, as later events for the
        // same list arrive constantly.
        if (auto* list = qobject_cast<EditableList*>(watched); list && !spies_.contains(list))
            spies_.emplace(list, std::make_unique<QSignalSpy>(list, &EditableList::changed));
        // Returning true would swallow the event, and the window under test would stop responding.
        return false;
    }

private:
    // In the tests this object is a local, so the spies go at the end of the test body, before
    // TearDown() destroys the lists they watch.
    std::map<const EditableList*, std::unique_ptr<QSignalSpy>> spies_;
};

}

class WindowTest : public WindowFixture {};

TEST_F(WindowTest, ControlsAreTheDescribedOnes)
{
    makeWindow();
    for (const ExpectedControl& expected : expectedControls) {
        SCOPED_TRACE(expected.name);
        // The search stops at direct children because the expected positions are relative to the
        // window, and geometry() is relative to the parent.
        auto* widget = window->findChild<QWidget*>(expected.name, Qt::FindDirectChildrenOnly);
        ASSERT_NE(widget, nullptr);
        // inherits() knows only names recorded in Qt's meta-objects. The typeid name covers a
        // class without its own entry; it may be decorated, as in 14PictureControl, hence
        // contains() and not equality.
        EXPECT_TRUE(widget->inherits(expected.className) || QString(typeid(*widget).name()).contains(expected.className));
        if (expected.bounds.isEmpty()) {
            EXPECT_EQ(widget->pos(), expected.bounds.topLeft());
            // A label's size depends on the font in use, so it is compared with the hint and not
            // with fixed numbers.
            EXPECT_EQ(widget->size(), widget->sizeHint());
        } else {
            EXPECT_EQ(widget->geometry(), expected.bounds);
        }
        EXPECT_EQ(textOf(widget), expected.text);
        EXPECT_EQ(itemsOf(widget), expected.items);
        EXPECT_EQ(widget->focusPolicy() != Qt::NoFocus, expected.takesFocus);
        EXPECT_EQ(widget->accessibleName(), expected.accessibleName);
        EXPECT_TRUE(widget->isEnabled());
    }
    EXPECT_NE(window->findChild<TSaveDialog*>("dlgSalva"), nullptr);
    EXPECT_EQ(window->Label3->buddy(), window->cmbForma);
    EXPECT_EQ(window->Label2->buddy(), window->cmbColore);
    EXPECT_EQ(window->Label1->buddy(), window->cmbSpessore);
}

TEST_F(WindowTest, WindowHasItsDesignedProperties)
{
    // The window has to be shown, not just made, because handle() is null until the native window
    // exists.
    showWindow();
    EXPECT_EQ(window->windowTitle(), "Pennalo");
    EXPECT_EQ(handle()->title(), "Pennalo");
    EXPECT_EQ(window->pos(), QPoint(192, 114));
    EXPECT_EQ(window->size(), QSize(646, 473));
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(window->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    EXPECT_EQ(QFontMetrics(window->font()).height(), DesignedTextHeight)
        << "the window font does not come out at the designed size";
}

TEST_F(WindowTest, ConstructionRaisesNoChangeAndPreparesThePicture)
{
    // Selecting the first item during construction would be missed if this came after
    // makeWindow().
    const ListChangeSpies changes;
    makeWindow();
    for (EditableList* list : {window->cmbForma, window->cmbColore, window->cmbSpessore}) {
        EXPECT_EQ(list->ItemIndex(), 0);
        // Checked first, since a missing spy would otherwise be dereferenced on the next line.
        ASSERT_NE(changes.of(list), nullptr) << list->objectName().toStdString();
        EXPECT_EQ(changes.of(list)->count(), 0) << list->objectName().toStdString();
    }
    Canvas& canvas = window->Image1->canvas();
    EXPECT_EQ(canvas.picture().Width(), 609);
    EXPECT_EQ(canvas.picture().Height(), 369);
    // The prepared picture is black with a white line along row 0 and column 0 only. In a 609 by
    // 369 picture the far ends of those lines are (608, 0) and (0, 368), while the opposite corner
    // (608, 368) is already black.
    EXPECT_EQ(canvas.picture().pixel(0, 0), clWhite);
    EXPECT_EQ(canvas.picture().pixel(608, 0), clWhite);
    EXPECT_EQ(canvas.picture().pixel(0, 368), clWhite);
    EXPECT_EQ(canvas.picture().pixel(1, 1), clBlack);
    EXPECT_EQ(canvas.picture().pixel(608, 368), clBlack);
    EXPECT_EQ(canvas.penColor(), clWhite);
    EXPECT_EQ(canvas.penWidth(), 1);
    // With XOR, white over black gives white and white over white gives black, so drawing the same
    // figure twice removes it.
    EXPECT_EQ(canvas.penMode(), PenMode::pmXor);
    EXPECT_EQ(canvas.brushColor(), clBlack);
}

TEST_F(WindowTest, TextHeightOf16ScalesTheWindow)
{
    makeWindow(16);
    // Image1's right edge is 16 + 609 = 625, which scales to 769; its left edge scales from 16 to
    // 20, leaving a width of 749. The picture has to follow that size, not stay at 609 by 369.
    EXPECT_EQ(window->Image1->geometry(), QRect(20, 20, 749, 454));
    EXPECT_EQ(window->size(), QSize(795, 582));
    EXPECT_EQ(window->Image1->canvas().picture().Width(), 749);
    EXPECT_EQ(window->Image1->canvas().picture().Height(), 454);
    // Edges scale and sizes follow from them: btnSalva 512..625 becomes 630..769.
    EXPECT_EQ(window->btnSalva->geometry(), QRect(630, 512, 139, 31));
    EXPECT_EQ(window->cmbForma->pos(), QPoint(20, 512));
    EXPECT_EQ(window->Label3->pos(), QPoint(20, 492));
    // The window's position is the same as without scaling; only its size and contents change.
    EXPECT_EQ(window->pos(), QPoint(192, 114));
}

TEST_F(WindowTest, FocusStartsInTheShapeListAndTabCycles)
{
    showWindow();
    const QList<QWidget*> cycle = {window->cmbForma, window->cmbColore, window->cmbSpessore, window->btnCancella,
                                   window->btnSalva};
    EXPECT_EQ(QApplication::focusWidget(), window->cmbForma);
    EXPECT_EQ(window->cmbForma->lineEdit()->selectedText(), "Linea") << "typing would not start afresh";
    // Focus starts at index 0, so after i presses it is at i modulo 5: one Tab reaches cmbColore,
    // and the fifth wraps round to cmbForma.
    for (int i = 1; i <= cycle.size(); ++i) {
        QTest::keyClick(handle(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), cycle[i % cycle.size()]) << "after " << i << " Tab";
    }
    for (int i = 1; i <= cycle.size(); ++i) {
        QTest::keyClick(handle(), Qt::Key_Tab, Qt::ShiftModifier);
        // Going backwards, the first press gives (5 - 1) % 5 = 4, btnSalva, and the fifth gives 0
        // again. The press on the picture below relies on the focus having ended in cmbForma.
        EXPECT_EQ(QApplication::focusWidget(), cycle[(cycle.size() - i) % cycle.size()]) << "after " << i << " Shift+Tab";
    }

    pressPicture(Qt::LeftButton, 50, 50);
    releasePicture(Qt::LeftButton, 50, 50);
    EXPECT_EQ(QApplication::focusWidget(), window->cmbForma) << "a press on the picture moved the focus";
}

TEST_F(WindowTest, EnterAndSpaceClickTheFocusedButtonOnly)
{
    const ListChangeSpies changes;
    showWindow();
    QSignalSpy cancella(window->btnCancella, &QPushButton::clicked);
    QSignalSpy salva(window->btnSalva, &QPushButton::clicked);
    // The hook answers for the dialog as if it had been cancelled, so a click on btnSalva returns
    // at once and no modal loop holds up the test.
    window->dlgSalva->executeHook = [](TSaveDialog&) { return false; };

    // Enter or Escape in a list presses nothing.
    QTest::keyClick(handle(), Qt::Key_Return);
    QTest::keyClick(handle(), Qt::Key_Enter);
    QTest::keyClick(handle(), Qt::Key_Escape);
    EXPECT_EQ(cancella.count() + salva.count(), 0);
    // Enter in the list must not count as a choice either, though an item is already selected.
    EXPECT_EQ(changes.of(window->cmbForma)->count(), 0);

    window->btnCancella->setFocus();
    QTest::keyClick(handle(), Qt::Key_Return);
    EXPECT_EQ(cancella.count(), 1);
    QTest::keyClick(handle(), Qt::Key_Space);
    EXPECT_EQ(cancella.count(), 2);
    QTest::keyClick(handle(), Qt::Key_Escape);
    // The count is cumulative: Return made it 1, Space 2, and Escape must add nothing.
    EXPECT_EQ(cancella.count(), 2);

    window->btnSalva->setFocus();
    QTest::keyClick(handle(), Qt::Key_Enter);
    EXPECT_EQ(salva.count(), 1);
    EXPECT_EQ(cancella.count(), 2);
}

// The default frame and the focus after an activation follow the shared
// rules: the focused button alone is the default (framed, and pressed by
// Enter), none while a list has the focus, and the focus comes back where it
// was when the window is activated again, after another window or a dialog.
TEST_F(WindowTest, TheFocusedButtonAloneIsTheDefaultAndTheFocusComesBack)
{
    showWindow();
    window->dlgSalva->executeHook = [](TSaveDialog&) { return false; };
    // The inner scope destroys the other window before this one is activated, so the focus really
    // leaves and has to be restored.
    const auto reactivate = [this] {
        {
            QWidget other;
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        }
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    };
    // The steps run in order and each starts from the focus the previous one left, so they cannot
    // be reordered or run alone. The three Tabs of the first step, for instance, count from
    // cmbForma, where the focus is after showing.
    const struct {
        const char* step;
        std::function<void()> act;
        QPushButton* TForm1::*focused;  // null: a list has the focus
    } steps[] = {
        {"Tab to Cancella tutto", [this] { for (int i = 0; i < 3; ++i) QTest::keyClick(handle(), Qt::Key_Tab); },
         &TForm1::btnCancella},
        {"another window activated and then this one", reactivate, &TForm1::btnCancella},
        {"Tab to Salva disegno", [this] { QTest::keyClick(handle(), Qt::Key_Tab); }, &TForm1::btnSalva},
        {"the save dialog run and cancelled", [this] { window->btnSalva->click(); }, &TForm1::btnSalva},
        {"a click into a list", [this] { QTest::mouseClick(window->cmbColore->lineEdit(), Qt::LeftButton); },
         nullptr},
        {"another window activated with the list focused", reactivate, nullptr},
        // On X11 a press that activates the window arrives before the activation.
        {"a press on Cancella tutto before the window is activated",
         [this] {
             QWidget other;
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             // The click is sent to the button widget itself, so it arrives although the other
             // window is still the active one.
             QTest::mouseClick(window->btnCancella, Qt::LeftButton);
             window->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
         },
         &TForm1::btnCancella},
    };
    for (const auto& step : steps) {
        step.act();
        QWidget* const expected = step.focused ? static_cast<QWidget*>(window.get()->*step.focused) : window->cmbColore;
        EXPECT_EQ(QApplication::focusWidget(), expected) << "after " << step.step;
        // When a list has the focus, the null member pointer makes the condition false before it
        // is applied, and both buttons are expected not to be the default.
        for (QPushButton* button : {window->btnCancella, window->btnSalva})
            EXPECT_EQ(button->isDefault(), step.focused && button == window.get()->*step.focused)
                << button->objectName().toStdString() << " after " << step.step;
    }
}

TEST_F(WindowTest, CancellaTuttoClearsThePictureThroughForm1)
{
    showWindow();
    Canvas& canvas = window->Image1->canvas();
    canvas.moveTo(5, 10);
    canvas.lineTo(40, 10);
    // The pen colour is changed after the line is drawn, so that a clear which reset the pen to
    // its initial white would be noticed.
    canvas.setPenColor(clRed);
    ASSERT_EQ(canvas.picture().pixel(20, 10), clWhite);
    QTest::mouseClick(window->btnCancella, Qt::LeftButton);
    EXPECT_EQ(canvas.picture().pixel(20, 10), clBlack);
    EXPECT_EQ(canvas.picture().pixel(0, 10), clWhite) << "column 0 is not cleared";
    EXPECT_EQ(canvas.penColor(), clRed) << "clearing leaves the pen alone";
}

// While the save dialog or the error box is open, a request to close the main
// window is refused, whichever way it comes: QWindow::close() is how Qt 6.4's
// Wayland platform hands over the compositor's request, QWidget::close() a
// plain one. With the modal window gone, the window closes as before.
TEST_F(WindowTest, CloseRequestsWaitForTheModalWindow)
{
    showWindow();
    // Replaces the fixture's recorder with the real box, since only a real modal window can be
    // open during a close request. TearDown() puts the earlier presenter back.
    setErrorBoxPresenter(showQtErrorBox);
    const struct {
        const char* name;
        std::function<void()> open;
    } modals[] = {
        {"the save dialog", [this] { window->btnSalva->click(); }},
        {"the error box", [] { guardEvent([] { throw EFCreateError("Cannot create file x.bmp"); }); }},
    };
    const struct {
        const char* name;
        std::function<void(TForm1&)> request;
    } requests[] = {
        {"QWindow::close", [](TForm1& form) { form.windowHandle()->close(); }},
        {"QWidget::close", [](TForm1& form) { form.close(); }},
    };
    for (const auto& modal : modals) {
        for (const auto& request : requests) {
            bool asked = false;
            // modal.open() does not return until its dialog is closed, so the checks are queued
            // beforehand and run from the dialog's own event loop.
            QTimer::singleShot(0, [&] {
                auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(open, nullptr);
                asked = true;
                request.request(*window);
                EXPECT_TRUE(window->isVisible());
                EXPECT_TRUE(open->isVisible());
                // Comes last because it ends the dialog's loop and lets modal.open() return.
                open->reject();
            });
            modal.open();
            // Without this, a dialog that never opened would pass, as the checks in the timer
            // would not have run.
            EXPECT_TRUE(asked) << modal.name;
            EXPECT_TRUE(window->isVisible()) << request.name << " closed the window under " << modal.name;
        }
    }
    // Nothing was recorded, so the error went to the real box and not to the fixture's recorder.
    EXPECT_TRUE(boxTexts.isEmpty());
    window->windowHandle()->close();
    EXPECT_FALSE(window->isVisible()) << "with no modal window open, the close request is not taken";
}

// Qt's own title bar on Wayland shows a maximise button whatever the window's
// flags say; a click on it asks for the maximised state through the window's
// handle, as here. The window stays as it is.
TEST_F(WindowTest, MaximisingIsUndone)
{
    showWindow();
    const QSize size = window->size();
    // The window starts unmaximised, so the XOR sets the flag, as a toggling button would.
    handle()->setWindowStates(handle()->windowStates() ^ Qt::WindowMaximized);
    // Lets the state change and its undoing pass through the event loop before the result is read.
    QTest::qWait(50);
    EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
    // The widget and its native handle keep separate state, so both must have dropped the flag.
    EXPECT_FALSE(handle()->windowStates() & Qt::WindowMaximized);
    EXPECT_EQ(window->size(), size);
}

// What a screen reader is told: the window is a frame named by its caption and
// the picture a canvas with a name and a description; the other controls keep
// Qt's own roles. (The AT-SPI view of the same is checked on Xvfb.)
TEST_F(WindowTest, ScreenReadersHearAFrameAndACanvas)
{
    showWindow();
    const struct {
        QWidget* widget;
        QAccessible::Role role;
        QString name;
        QString description;
    } expected[] = {
        {window.get(), QAccessible::Window, "Pennalo", ""},
        {window->Image1, QAccessible::Canvas, "Disegno",
         "Superficie di disegno: un clic fissa il primo punto della figura, un secondo clic la lascia"},
        {window->btnSalva, QAccessible::Button, "Salva disegno...", ""},
        {window->Label3, QAccessible::StaticText, "Forma:", ""},
    };
    for (const auto& e : expected) {
        // Qt keeps ownership of the returned interface, so it is not deleted here.
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(e.widget);
        ASSERT_NE(told, nullptr) << e.name.toStdString();
        EXPECT_EQ(told->role(), e.role) << e.name.toStdString();
        EXPECT_EQ(told->text(QAccessible::Name), e.name);
        EXPECT_EQ(told->text(QAccessible::Description), e.description) << e.name.toStdString();
    }
    EXPECT_EQ(window->Image1->focusPolicy(), Qt::NoFocus) << "the picture takes no focus";
}
