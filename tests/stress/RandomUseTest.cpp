// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Long runs of random user input on the real window, in the offscreen
// platform: the three mouse buttons, double-clicks, drags, movements over the
// picture and far outside the window, typing into the lists (letters, digits,
// characters outside ASCII, very long text, editing keys), Tab, Enter, Escape,
// and clicks on both buttons with the save dialog answered and the error box
// dismissed automatically.
//
// The presses, movements, list changes and clears are recorded as the handlers
// receive them and replayed through the drawing core alone; at every
// checkpoint the window's picture, drawing state and pen must equal the
// core's. A list whose selection is an item must always have its pen value,
// and a list's selection and text change only through keys typed into it.
//
// Each run has a fixed seed, printed on failure; PENNALO_STRESS_SEED sets the
// first run's seed instead (the others follow it) and PENNALO_STRESS_EVENTS
// the number of input events of each run.
#include "WindowFixture.h"

#include "drawing/Canvas.h"
#include "drawing/Clearing.h"
#include "drawing/PenTables.h"
#include "io/Bmp.h"
#include "ui/Scaling.h"
#include "qt/TForm1.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

std::uint64_t baseSeed()
{
    bool ok = false;
    const qulonglong seed = qEnvironmentVariable("PENNALO_STRESS_SEED").toULongLong(&ok);
    return ok ? seed : 20240401;
}

long eventsPerRun()
{
    bool ok = false;
    const long events = qEnvironmentVariable("PENNALO_STRESS_EVENTS").toLong(&ok);
    return ok && events > 0 ? events : PENNALO_STRESS_EVENTS;
}

// QTest warns about every event it delivers outside the window, and the
// offscreen platform about every box it shows; the runs do both thousands of times.
QtMessageHandler previousMessageHandler = nullptr;
void quietAboutOutsideEvents(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg
        && (message.contains(QLatin1String("occurs outside target window"))
            || message.contains(QLatin1String("does not support propagateSizeHints"))))
        return;
    previousMessageHandler(type, context, message);
}

// What reached the handlers, in order.
struct Step {
    enum Kind { Press, Move, Colour, Width, Clear } kind;
    int x = 0;
    int y = 0;
    int index = 0;  // the shape at a movement, the list position at a change
};

enum Action {
    MoveOverPicture,
    MoveOffPicture,   // elsewhere in the window, at the picture's edge or far outside
    Press,
    Release,
    DoubleClick,
    Drag,
    ClickIntoList,
    TypeCharacter,
    TypeLongText,
    EditKey,          // Backspace, Delete, Left, Right, Home, End
    UpDown,
    TabKey,
    EnterKey,
    EscapeKey,
    ClickCancella,
    ClickSalva,
    NearMiss,         // a list's text made an item's exact text with no item selected
    ActionCount
};

const char* const actionNames[ActionCount] = {
    "MoveOverPicture", "MoveOffPicture", "Press", "Release", "DoubleClick", "Drag", "ClickIntoList", "TypeCharacter",
    "TypeLongText", "EditKey", "UpDown", "TabKey", "EnterKey", "EscapeKey", "ClickCancella", "ClickSalva",
    "NearMiss"};

struct Profile {
    const char* name;
    std::array<int, ActionCount> weights;
};

//                                 over off press rel dbl drag list char long edit updn tab ent esc canc salva near
const Profile profiles[] = {
    {"Mixed",               {{40, 12, 8, 8, 3, 3, 3, 8, 1, 4, 6, 2, 2, 1, 2, 1, 0}}},
    {"DragsAndButtons",     {{30, 25, 14, 14, 5, 8, 1, 2, 0, 1, 2, 1, 1, 1, 1, 1, 0}}},
    {"TypingWhileDrawing",  {{30, 6, 5, 5, 1, 1, 6, 20, 2, 10, 10, 3, 3, 2, 1, 1, 0}}},
    {"ClearsAndSaves",      {{40, 10, 8, 8, 2, 2, 2, 4, 0, 2, 6, 3, 3, 1, 6, 3, 0}}},
    {"LeavingLists",        {{20, 6, 6, 6, 1, 1, 6, 4, 0, 3, 6, 8, 2, 2, 4, 4, 12}}},
};

const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ");
const QString digits = QStringLiteral("0123456789");
// Accented Latin, Greek, Cyrillic, CJK, a sign, and a character outside the
// basic plane (two UTF-16 units).
const QStringList outsideAscii = {u"è"_s, u"à"_s, u"ù"_s, u"É"_s, u"ß"_s, u"ñ"_s, u"Ω"_s, u"ж"_s,
                                  u"漢"_s, u"字"_s, u"€"_s, u"\U0001F600"_s, u"\u00A0"_s};

}

class RandomUseTest : public WindowFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        previousMessageHandler = qInstallMessageHandler(quietAboutOutsideEvents);
        WindowFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        makeWindow(DesignedTextHeight);
        showWindow();
        picture = window->Image1;
        win = handle();
        startSize = picture->size();
        record();
        answerDialog();
        dismissBoxes();
    }

    void TearDown() override
    {
        WindowFixture::TearDown();
        qInstallMessageHandler(previousMessageHandler);
    }

    // Every handler's input is logged where the control hands it over, or
    // right after the list's or button's handler has run.
    void record()
    {
        auto down = picture->onMouseDown;
        picture->onMouseDown = [this, down](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
            steps.push_back({Step::Press, x, y, 0});
            down(button, shift, x, y);
        };
        auto move = picture->onMouseMove;
        picture->onMouseMove = [this, move](Qt::KeyboardModifiers shift, int x, int y) {
            steps.push_back({Step::Move, x, y, window->cmbForma->ItemIndex()});
            move(shift, x, y);
        };
        QObject::connect(window->cmbColore, &EditableList::changed, window.get(),
                         [this] { steps.push_back({Step::Colour, 0, 0, window->cmbColore->ItemIndex()}); });
        QObject::connect(window->cmbSpessore, &EditableList::changed, window.get(),
                         [this] { steps.push_back({Step::Width, 0, 0, window->cmbSpessore->ItemIndex()}); });
        QObject::connect(window->btnCancella, &QPushButton::clicked, window.get(),
                         [this] { steps.push_back({Step::Clear}); });
        for (EditableList* list : lists())
            QObject::connect(list, &EditableList::changed, window.get(),
                             [this, list] { listChanges.push_back({list, list->ItemIndex()}); });
    }

    std::array<EditableList*, 3> lists() const { return {window->cmbForma, window->cmbColore, window->cmbSpessore}; }

    // A name in the temporary folder, a name that cannot be created, or Cancel.
    void answerDialog()
    {
        window->dlgSalva->executeHook = [this](TSaveDialog& dialog) {
            switch (std::uniform_int_distribution<int>(0, 2)(rng)) {
            case 0:
                dialog.FileName = folder.filePath(QStringLiteral("disegno-%1.bmp").arg(savesWritten % 3));
                savedTo = dialog.FileName;
                return true;
            case 1:
                dialog.FileName = folder.filePath(QStringLiteral("manca/disegno.bmp"));
                expectedBoxes << "Cannot create file " + dialog.FileName + ".";
                return true;
            default:
                ++cancels;
                return false;
            }
        };
    }

    // The real box, closed with OK once it is up.
    void dismissBoxes()
    {
        setErrorBoxPresenter([this](const std::string& caption, const std::string& text) {
            QTimer::singleShot(0, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->button(QMessageBox::Ok)->click();
            });
            boxTexts << QString::fromStdString(text);
            showQtErrorBox(caption, text);
        });
    }

    // Random choices, and the user's input made of them.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(int percent) { return pick(100) < percent; }

    QPoint pictureCorner() const { return picture->geometry().topLeft(); }
    QPoint overPicture()
    {
        return pictureCorner() + QPoint(pick(picture->width()), pick(picture->height()));
    }
    // Not over a list or a button, whose presses would open the list or press the button.
    QPoint overBackground()
    {
        for (;;) {
            const QPoint p(pick(window->width()), pick(window->height()));
            QWidget* under = window->childAt(p);
            if (!under || qobject_cast<QLabel*>(under))
                return p;
        }
    }
    QPoint offPicture()
    {
        switch (pick(3)) {
        case 0:
            return overBackground();
        case 1: {  // just beside an edge of the picture
            const QRect r = picture->geometry();
            const int dx = pick(7) - 3;
            const int dy = pick(7) - 3;
            return pick(2) ? QPoint(pick(2) ? r.left() + dx : r.right() + 1 + dx, r.top() + pick(r.height()))
                           : QPoint(r.left() + pick(r.width()), pick(2) ? r.top() + dy : r.bottom() + 1 + dy);
        }
        default:
            for (;;) {
                const QPoint p(pick(60001) - 30000, pick(60001) - 30000);
                if (!window->rect().contains(p))
                    return p;
            }
        }
    }

    // Window coordinates; QTest takes (0, 0) for "the middle of the window".
    static QPoint nonNull(QPoint p) { return p.isNull() ? QPoint(0, 1) : p; }

    void moveTo(QPoint p)
    {
        // Qt drops a movement to where the pointer already is.
        const bool stays = nonNull(p) == pointer;
        pointer = nonNull(p);
        const std::size_t before = steps.size();
        QTest::mouseMove(win, pointer);
        ++events;
        expectDelivery(before, pointer, 0, stays);
    }
    void press(Qt::MouseButton button, QPoint p)
    {
        pointer = nonNull(p);
        const std::size_t before = steps.size();
        QTest::mousePress(win, button, {}, pointer);
        ++events;
        expectDelivery(before, pointer, 1);
        pressed(button, pointer);
    }
    void release(Qt::MouseButton button)
    {
        const std::size_t before = steps.size();
        QTest::mouseRelease(win, button, {}, pointer);
        ++events;
        expectDelivery(before, pointer, -1);
        released(button);
    }

    // Where the pointer's events must arrive. Only a left press on the picture captures the mouse for the picture, and
    // a left press anywhere else captures it for what was pressed; without a
    // capture the picture gets what happens over it, whatever other buttons
    // are held and wherever they were pressed.
    enum class Owner { None, Picture, Elsewhere };

    bool overThePicture(QPoint p) const { return picture->geometry().contains(p); }
    bool reachesPicture(QPoint p) const
    {
        return leftOwner == Owner::Picture || (leftOwner == Owner::None && overThePicture(p));
    }
    bool checkable() const { return !unsure; }

    void pressed(Qt::MouseButton button, QPoint p)
    {
        if (button == Qt::LeftButton && leftOwner == Owner::None)
            leftOwner = reachesPicture(p) ? Owner::Picture : Owner::Elsewhere;
        held |= button;
    }
    void released(Qt::MouseButton button)
    {
        held &= ~Qt::MouseButtons(button);
        if (button == Qt::LeftButton)
            leftOwner = Owner::None;
        if (held == Qt::NoButton)
            unsure = false;
    }

    // presses: 0 for a movement, 1 for a press, 2 for a double-click, -1 for a
    // release. Qt moves the pointer to a press's place first, so a press may
    // bring a movement before it.
    void expectDelivery(std::size_t before, QPoint at, int presses, bool mayVanish = false)
    {
        if (!failure.empty() || !checkable())
            return;
        std::vector<Step> got;
        for (std::size_t i = before; i < steps.size(); ++i)
            if (steps[i].kind == Step::Press || steps[i].kind == Step::Move)
                got.push_back(steps[i]);
        const QPoint local = at - picture->geometry().topLeft();
        const bool arrives = reachesPicture(at);
        std::size_t moves = 0;
        std::size_t pressesGot = 0;
        bool placed = true;
        for (const Step& s : got) {
            (s.kind == Step::Move ? moves : pressesGot) += 1;
            placed = placed && s.x == local.x() && s.y == local.y();
        }
        const std::size_t wantPresses = arrives ? std::max(presses, 0) : 0;
        const bool movesRight = !arrives ? moves == 0 : presses == 0 && !mayVanish ? moves == 1 : moves <= 1;
        if (pressesGot != wantPresses || !movesRight || !placed) {
            std::ostringstream out;
            out << (presses == 0 ? "a movement" : presses == 1 ? "a press" : presses == 2 ? "a double-click" : "a release")
                << " at window point (" << at.x() << ", " << at.y() << ") brought the picture " << pressesGot
                << " presses and " << moves << " movements" << (placed ? "" : " at other places") << "; expected ";
            if (arrives)
                out << wantPresses << " presses and " << (presses == 0 && !mayVanish ? "1 movement" : "at most 1 movement")
                    << " at picture point (" << local.x() << ", " << local.y() << "); ";
            else
                out << "nothing; ";
            failure = out.str();
        }
    }

    Qt::MouseButton anyButton()
    {
        static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        return buttons[pick(3)];
    }
    void click(QWidget* target)
    {
        pointer = target->mapTo(window.get(), target->rect().center());
        QTest::mouseClick(win, Qt::LeftButton, {}, pointer);
        events += 2;
    }
    void key(Qt::Key code, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::sendKeyEvent(QTest::Click, win, code, text, modifiers);
        events += 2;
    }
    void type(const QString& character)
    {
        const char16_t first = character.at(0).toUpper().unicode();
        const bool plain = character.size() == 1 && first < 0x80 && first != u' ';
        key(plain ? Qt::Key(first) : character == u" "_s ? Qt::Key_Space : Qt::Key_unknown, character);
    }
    QString randomCharacter()
    {
        switch (pick(3)) {
        case 0:
            return letters.at(pick(letters.size()));
        case 1:
            return digits.at(pick(digits.size()));
        default:
            return outsideAscii.at(pick(outsideAscii.size()));
        }
    }

    void act(Action action)
    {
        const std::size_t before = steps.size();
        const qsizetype boxes = boxTexts.size();
        const ListsBefore lists = listsNow();
        actWithTheMouseOrKeys(action);
        if (failure.empty())
            failure = listMismatch(action, lists);
        if (boxTexts.size() != boxes && held != Qt::NoButton)
            unsure = true;
        // The keyboard and the other controls never reach the picture.
        if (failure.empty() && action >= ClickIntoList)
            for (std::size_t i = before; i < steps.size(); ++i)
                if (steps[i].kind == Step::Press || steps[i].kind == Step::Move)
                    failure = std::string(actionNames[action]) + " reached the picture; ";
    }

    void actWithTheMouseOrKeys(Action action)
    {
        const bool free = held == Qt::NoButton;
        switch (action) {
        case MoveOverPicture:
            moveTo(overPicture());
            break;
        case MoveOffPicture:
            moveTo(offPicture());
            break;
        case Press: {
            const Qt::MouseButton button = anyButton();
            if (held & button)
                release(button);
            else if (free)
                press(button, chance(80) ? overPicture() : overBackground());
            else  // with a button held, the window keeps the pointer wherever it goes
                press(button, chance(60) ? overPicture() : offPicture());
            break;
        }
        case Release:
            for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
                if (held & button) {
                    if (chance(30))
                        moveTo(chance(50) ? overPicture() : offPicture());
                    release(button);
                    break;
                }
            break;
        case DoubleClick:
            if (!free)
                break;
        {
            pointer = nonNull(overPicture());
            const std::size_t before = steps.size();
            QTest::mouseDClick(win, anyButton(), {}, pointer);
            events += 4;
            expectDelivery(before, pointer, 2);
            break;
        }
        case Drag: {
            if (!free)
                break;
            const Qt::MouseButton button = anyButton();
            press(button, overPicture());
            for (int i = 0, n = 5 + pick(40); i < n; ++i) {
                if (chance(15))
                    moveTo(offPicture());
                else
                    moveTo(nonNull(pointer.x() < -5000 || pointer.x() > 5000 || pointer.y() < -5000 || pointer.y() > 5000
                                       ? overPicture()
                                       : pointer + QPoint(pick(41) - 20, pick(41) - 20)));
            }
            release(button);
            break;
        }
        case ClickIntoList: {
            if (!free)
                break;
            EditableList* lists[] = {window->cmbForma, window->cmbColore, window->cmbSpessore};
            click(lists[pick(3)]->lineEdit());
            break;
        }
        case TypeCharacter:
            type(randomCharacter());
            break;
        case TypeLongText:
            if (chance(30)) {
                for (int i = 0, n = 50 + pick(100); i < n; ++i)
                    type(randomCharacter());
            } else {  // one key event carrying a long text, as an input method commits it
                QString text;
                for (int i = 0, n = 500 + pick(2500); i < n; ++i)
                    text += randomCharacter();
                key(Qt::Key_unknown, text);
            }
            break;
        case EditKey: {
            static const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Delete,
                                           Qt::Key_Left,      Qt::Key_Right,     Qt::Key_Home, Qt::Key_End};
            key(keys[pick(std::size(keys))]);
            break;
        }
        case UpDown:
            key(chance(50) ? Qt::Key_Up : Qt::Key_Down);
            break;
        case TabKey:
            if (chance(70))
                key(Qt::Key_Tab, u"\t"_s);
            else
                key(Qt::Key_Backtab, {}, Qt::ShiftModifier);
            break;
        case EnterKey:
            key(Qt::Key_Return, u"\r"_s);
            break;
        case EscapeKey:
            key(Qt::Key_Escape, u"\x1b"_s);
            break;
        case ClickCancella:
            if (free)
                click(window->btnCancella);
            break;
        case ClickSalva:
            if (free)
                click(window->btnSalva);
            break;
        case NearMiss:
            // In the list with the focus: emptied, an item typed in full, a
            // character that begins no item, and Backspace.
            for (EditableList* list : lists())
                if (window->focusWidget() == list || window->focusWidget() == list->lineEdit()) {
                    key(Qt::Key_End);
                    for (qsizetype n = list->lineEdit()->text().size(); n > 0; --n)
                        key(Qt::Key_Backspace);
                    for (const QChar c : list->itemText(pick(list->count())))
                        type(QString(c));
                    type(u"#"_s);
                    key(Qt::Key_Backspace);
                }
            break;
        case ActionCount:
            break;
        }
    }

    // A list's selection changes only through keys typed into it (arrows,
    // characters, Backspace and the other edits), and then with a change that
    // reports the new selection; its text only through such keys too. Every
    // other action (the mouse anywhere, Tab and Shift+Tab out of it, Enter,
    // Escape, the buttons, the box) leaves each list's selection and text as
    // they were and raises no change.
    struct ListsBefore {
        std::array<int, 3> index;
        std::array<QString, 3> text;
        QWidget* focused;  // where the keys go
        std::size_t changes;
    };
    ListsBefore listsNow() const
    {
        ListsBefore now{{}, {}, window->focusWidget(), listChanges.size()};
        for (std::size_t i = 0; i < 3; ++i) {
            now.index[i] = lists()[i]->ItemIndex();
            now.text[i] = lists()[i]->lineEdit()->text();
        }
        return now;
    }
    std::string listMismatch(Action action, const ListsBefore& before) const
    {
        const bool keys = action == TypeCharacter || action == TypeLongText || action == EditKey || action == UpDown
                          || action == NearMiss;
        std::ostringstream out;
        for (std::size_t i = 0; i < 3; ++i) {
            EditableList* list = lists()[i];
            const std::string name = list->objectName().toStdString();
            std::optional<int> lastChange;
            int raised = 0;
            for (std::size_t c = before.changes; c < listChanges.size(); ++c)
                if (listChanges[c].first == list) {
                    ++raised;
                    lastChange = listChanges[c].second;
                }
            const bool typedInto = keys && (before.focused == list || before.focused == list->lineEdit());
            const bool moved = list->ItemIndex() != before.index[i];
            if (!typedInto && (moved || list->lineEdit()->text() != before.text[i] || raised != 0))
                out << actionNames[action] << " changed " << name << " from item " << before.index[i] << " \""
                    << before.text[i].toStdString() << "\" to item " << list->ItemIndex() << " \""
                    << list->lineEdit()->text().toStdString() << "\" with " << raised << " changes raised; ";
            else if (moved && lastChange != list->ItemIndex())
                out << actionNames[action] << " moved " << name << " from item " << before.index[i] << " to "
                    << list->ItemIndex() << " without a change that reports it; ";
        }
        return out.str();
    }

    // The drawing core fed what the handlers received, as far as they got.
    struct Core {
        Picture picture;
        Canvas canvas{picture};
        FigureDrawing figure;
        std::size_t applied = 0;
        Core(int width, int height) : picture(width, height) { preparePicture(canvas); }

        void catchUp(const std::vector<Step>& steps)
        {
            for (; applied < steps.size(); ++applied) {
                const Step& s = steps[applied];
                switch (s.kind) {
                case Step::Press:
                    figure.press(canvas, s.x, s.y);
                    break;
                case Step::Move:
                    figure.move(canvas, [&s] { return s.index; }, s.x, s.y);
                    break;
                case Step::Colour:
                    applyPenColor(canvas, s.index);
                    break;
                case Step::Width:
                    applyPenWidth(canvas, s.index);
                    break;
                case Step::Clear:
                    clearPicture(canvas);
                    break;
                }
            }
        }
    };

    // Empty when all is well.
    std::string penMismatch()
    {
        Canvas& canvas = picture->canvas();
        std::ostringstream out;
        if (const auto colour = penColorAt(window->cmbColore->ItemIndex()); colour && canvas.penColor() != *colour)
            out << "the colour list shows item " << window->cmbColore->ItemIndex() << " but the pen is 0x" << std::hex
                << canvas.penColor() << std::dec << "; ";
        if (const auto width = penWidthAt(window->cmbSpessore->ItemIndex()); width && canvas.penWidth() != *width)
            out << "the thickness list shows item " << window->cmbSpessore->ItemIndex() << " but the pen is "
                << canvas.penWidth() << " wide; ";
        return out.str();
    }

    std::string savedFileMismatch()
    {
        if (!savedTo)
            return {};
        const QString path = *std::exchange(savedTo, std::nullopt);
        ++savesWritten;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return "the saved file " + path.toStdString() + " cannot be read";
        const std::vector<std::uint8_t> expected = encodeBmp(picture->canvas().picture()).bytes();
        const QByteArray written = file.readAll();
        if (std::size_t(written.size()) != expected.size()
            || !std::equal(expected.begin(), expected.end(), reinterpret_cast<const std::uint8_t*>(written.data())))
            return "the saved file " + path.toStdString() + " is not the picture";
        return {};
    }

    std::string coreMismatch(Core& core)
    {
        core.catchUp(steps);
        const Picture& shown = picture->canvas().picture();
        std::ostringstream out;
        if (picture->size() != startSize || shown.Width() != startSize.width() || shown.Height() != startSize.height())
            out << "the picture is " << shown.Width() << "x" << shown.Height() << " in a control of "
                << picture->width() << "x" << picture->height() << "; ";
        else if (!std::equal(shown.data(), shown.data() + std::size_t(shown.Width()) * shown.Height(),
                             core.picture.data())) {
            std::size_t i = 0;
            while (shown.data()[i] == core.picture.data()[i])
                ++i;
            out << "the picture differs from the core's, first at (" << i % shown.Width() << ", " << i / shown.Width()
                << "); ";
        }
        const FigureDrawing& f = figureDrawing;
        if (f.primoClic != core.figure.primoClic || f.inizio != core.figure.inizio || f.ultimo != core.figure.ultimo)
            out << "the drawing state differs from the core's; ";
        const Canvas& canvas = picture->canvas();
        if (canvas.penColor() != core.canvas.penColor() || canvas.penWidth() != core.canvas.penWidth()
            || canvas.penMode() != PenMode::pmXor)
            out << "the pen differs from the core's; ";
        return out.str();
    }

    PictureControl* picture = nullptr;
    QWindow* win = nullptr;
    QSize startSize;
    QTemporaryDir folder;
    std::mt19937_64 rng;
    QPoint pointer;
    Qt::MouseButtons held = Qt::NoButton;
    long events = 0;
    Owner leftOwner = Owner::None;  // who holds the capture of the left button
    bool unsure = false;            // a box ended the capture while buttons were held
    std::string failure;
    std::vector<Step> steps;
    std::vector<std::pair<EditableList*, int>> listChanges;  // every list's changes, with the selection reported
    std::optional<QString> savedTo;
    int savesWritten = 0;
    int cancels = 0;
    QStringList expectedBoxes;
};

TEST_P(RandomUseTest, PictureEqualsTheCoresFromTheSameInput)
{
    const Profile& profile = profiles[GetParam()];
    const std::uint64_t seed = baseSeed() + GetParam();
    const long target = eventsPerRun();
    rng.seed(seed);
    std::discrete_distribution<int> nextAction(profile.weights.begin(), profile.weights.end());
    const std::string context = std::string("profile ") + profile.name + ", seed " + std::to_string(seed)
        + " (PENNALO_STRESS_SEED=" + std::to_string(baseSeed()) + ", PENNALO_STRESS_EVENTS=" + std::to_string(target)
        + ")";

    Core core(picture->width(), picture->height());
    std::deque<int> recent;  // the last actions, for the failure message
    constexpr long checkEvery = 1000;
    long nextCheck = checkEvery;
    while (failure.empty() && events < target) {
        const auto action = Action(nextAction(rng));
        recent.push_back(action);
        if (recent.size() > 12)
            recent.pop_front();
        act(action);
        failure += penMismatch() + savedFileMismatch();
        if (failure.empty() && (events >= nextCheck || events >= target)) {
            failure = coreMismatch(core);
            nextCheck += checkEvery;
        }
    }
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (held & button)
            release(button);
    QCoreApplication::processEvents();
    if (failure.empty())
        failure = coreMismatch(core);

    std::ostringstream actions;
    for (int a : recent)
        actions << actionNames[a] << ' ';
    ASSERT_EQ(failure, "") << context << ", after " << events << " events; last actions: " << actions.str();
    EXPECT_EQ(boxTexts, expectedBoxes) << context;

    const auto count = [&](Step::Kind kind) { return std::count_if(steps.begin(), steps.end(), [&](const Step& s) { return s.kind == kind; }); };
    std::cout << "[ stress   ] " << context << ": " << events << " input events; handlers got " << count(Step::Press)
              << " presses, " << count(Step::Move) << " movements, " << count(Step::Colour) << " colour and "
              << count(Step::Width) << " width changes, " << count(Step::Clear) << " clears; " << savesWritten
              << " files saved, " << expectedBoxes.size() << " failed saves, " << cancels << " cancelled\n";
}

INSTANTIATE_TEST_SUITE_P(Profiles, RandomUseTest, testing::Range(0, int(std::size(profiles))),
                         [](const testing::TestParamInfo<int>& info) { return profiles[info.param].name; });
