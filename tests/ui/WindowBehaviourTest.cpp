// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/EventGuard.h"
#include "ui/WindowBehaviour.h"

#include "drawing/Clearing.h"
#include "drawing/Errors.h"
#include "drawing/FigureDrawing.h"
#include "drawing/PenTables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A front end that records what the shared behaviour asks of it, with a real
// picture to draw on and lists whose positions the test sets.
class FakeWindow : public WindowBehaviour {
public:
    // With no textHeight the window is scaled by measured, which measuredTextHeight hands back.
    explicit FakeWindow(std::optional<int> textHeight = std::nullopt, int measured = 13)
        : measured_(measured)
    {
        // Called here and not from the base class's constructor, where the virtual calls would not
        // reach this class's overrides. By now all the members below, the picture and its canvas
        // among them, are ready for those calls.
        build(textHeight);
        publishWindow(this);
    }
    ~FakeWindow()
    {
        // Withdraws this window alone: if another has been published since, that one stays.
        if (publishedWindow() == this)
            publishWindow(nullptr);
    }

    std::vector<std::string> made;
    std::vector<std::string> tabOrder;
    std::map<std::string, Bounds> placed;
    Extent clientSize;
    bool fixed = false;
    std::map<std::string, int> items;  // each list's ItemIndex
    std::vector<std::string> quietSelections;
    std::map<std::string, NotifyEvent> notices;  // "control event" -> its bound handler
    MouseDownEvent mouseDown;
    MouseMoveEvent mouseMove;
    std::vector<std::string> focusGiven;
    std::map<std::string, bool> framed;
    std::vector<SaveDialogSettings> dialogsShown;
    // Cancels unless a test puts another answer here.
    std::function<bool(SaveDialogSettings&)> dialog = [](SaveDialogSettings&) { return false; };
    int capturesEnded = 0;
    bool listsFail = false;

    Picture picture{40, 30};
    // Built on picture, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    Canvas surface{picture};

    // at throws for an event that was never bound, so a missing binding fails the test instead of
    // calling an empty function.
    void notify(const std::string& control, const std::string& event) { notices.at(control + " " + event)(); }
    static const ControlDescription& named(const std::string& name)
    {
        // The result is dereferenced unchecked, so the name must be one the description holds.
        return *findControl(mainWindowDescription(), name);
    }

protected:
    void makeControl(const ControlDescription& control) override { made.push_back(control.name); }
    void setTabOrder(const std::vector<const ControlDescription*>& cycle) override
    {
        for (const ControlDescription* control : cycle)
            tabOrder.push_back(control->name);
    }
    // Kept without the control's name: a second binding would replace the first.
    void bindMouseDown(const ControlDescription&, MouseDownEvent event) override { mouseDown = std::move(event); }
    void bindMouseMove(const ControlDescription&, MouseMoveEvent event) override { mouseMove = std::move(event); }
    void bindNotify(const ControlDescription& control, ControlEvent event, NotifyEvent notify) override
    {
        // Any event other than OnClick is filed as OnChange.
        notices[control.name + (event == ControlEvent::OnClick ? " OnClick" : " OnChange")] = std::move(notify);
    }
    int measuredTextHeight() override { return measured_; }
    void placeControl(const PlacedControl& control) override { placed[control.control->name] = control.bounds; }
    void setClientSize(const Extent& size, bool fixedSize) override
    {
        clientSize = size;
        fixed = fixedSize;
    }
    int itemIndex(const ControlDescription& list) override
    {
        // Lets a test make the handlers that read a list fail.
        if (listsFail)
            throw EInvalidOperation("the list cannot be read");
        // A list with no entry yet reads as 0, its first item.
        return items[list.name];
    }
    // Sets the position without calling a bound handler, and notes the list so that a test can see
    // the order.
    void selectQuietly(const ControlDescription& list, int index) override
    {
        items[list.name] = index;
        quietSelections.push_back(list.name);
    }
    Canvas& pictureCanvas() override { return surface; }
    void endCapture() override { ++capturesEnded; }
    bool executeSaveDialog(SaveDialogSettings& settings) override
    {
        // Copied before the answer runs, since that may write a name into the settings.
        dialogsShown.push_back(settings);
        return dialog(settings);
    }
    void focusControl(const ControlDescription& control) override { focusGiven.push_back(control.name); }
    void showDefaultFrame(const ControlDescription& button, bool shown) override { framed[button.name] = shown; }

private:
    int measured_;
};

// The errors the event guard hands on, while a test runs.
class WindowBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The call returns the handler it replaces. The new one refers to this fixture, so
        // TearDown has to put the old one back before the fixture goes.
        previous_ = setEventErrorHandler([this](std::exception_ptr error) {
            try {
                // An exception_ptr cannot be looked into directly; throwing it again gives access
                // to the message.
                std::rethrow_exception(error);
            } catch (const Exception& exception) {
                errors.push_back(exception.Message());
            }
        });
    }
    void TearDown() override { setEventErrorHandler(previous_); }

    std::vector<std::string> errors;

private:
    EventErrorHandler previous_;
};

// The picture as the drawing core alone leaves it after the same steps.
struct Reference {
    // The same size as FakeWindow's picture, since samePixels reads both at the same positions.
    Picture picture{40, 30};
    Canvas canvas{picture};
    Reference() { preparePicture(canvas); }
};

// Goes by the size of a, so b must be at least as large.
bool samePixels(const Picture& a, const Picture& b)
{
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

}  // namespace

TEST_F(WindowBehaviourTest, BuildsTheWindowFromTheDescriptionInItsSteps)
{
    // 26 differs from the default of 13, so a window that ignored the measured height would fail
    // the comparisons below.
    const FakeWindow window(std::nullopt, 26);
    const WindowDescription& description = mainWindowDescription();

    std::vector<std::string> described;
    for (const ControlDescription& control : description.controls)
        described.push_back(control.name);
    EXPECT_EQ(window.made, described) << "every control, in the description's order";
    EXPECT_EQ(window.tabOrder, (std::vector<std::string>{"cmbForma", "cmbColore", "cmbSpessore", "btnCancella", "btnSalva"}));

    // Scaled by the measured height of "0" when none is given.
    EXPECT_EQ(window.textHeight(), 26);
    const WindowLayout layout = layoutWindow(description, 26);
    EXPECT_EQ(window.clientSize, layout.clientSize);
    EXPECT_TRUE(window.fixed);
    // Goes through what the layout places; the dialog, which it leaves out, is checked on its own
    // below.
    for (const PlacedControl& placed : layout.controls)
        EXPECT_EQ(window.placed.at(placed.control->name), placed.bounds) << placed.control->name;
    EXPECT_FALSE(window.placed.count("dlgSalva")) << "the dialog has no place of its own";

    // Every list on its first item, without a change: no handler ran, so the
    // pen is the prepared picture's.
    EXPECT_EQ(window.quietSelections, (std::vector<std::string>{"cmbForma", "cmbColore", "cmbSpessore"}));
    const Reference prepared;
    EXPECT_TRUE(samePixels(window.picture, prepared.picture));
    EXPECT_EQ(window.surface.penColor(), prepared.canvas.penColor());
    EXPECT_EQ(window.surface.penMode(), prepared.canvas.penMode());
    EXPECT_EQ(window.surface.penWidth(), prepared.canvas.penWidth());

    // No button is the default.
    EXPECT_EQ(window.framed, (std::map<std::string, bool>{{"btnCancella", false}, {"btnSalva", false}}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(WindowBehaviourTest, GivenTextHeightWinsOverTheMeasuredOne)
{
    // The measured 40 is there to be ignored; used by mistake, it would give another size than 646
    // by 473.
    const FakeWindow window(13, 40);
    EXPECT_EQ(window.textHeight(), 13);
    EXPECT_EQ(window.clientSize, (Extent{646, 473}));
}

TEST_F(WindowBehaviourTest, EachBoundEventReachesItsHandler)
{
    FakeWindow window;
    // The four are cmbColore and cmbSpessore OnChange, and btnCancella and btnSalva OnClick. The
    // shape list has none, as its position is read when the mouse moves.
    EXPECT_EQ(window.notices.size(), 4u) << "the lists' changes and the buttons' clicks, and no other";

    // The colour and width lists set the pen from their position at the change.
    window.items["cmbColore"] = 2;
    window.notify("cmbColore", "OnChange");
    window.items["cmbSpessore"] = 3;
    window.notify("cmbSpessore", "OnChange");
    Reference expected;
    applyPenColor(expected.canvas, 2);
    applyPenWidth(expected.canvas, 3);
    EXPECT_EQ(window.surface.penColor(), expected.canvas.penColor());
    EXPECT_EQ(window.surface.penWidth(), expected.canvas.penWidth());

    // Presses and movements draw the figure the shape list names at each
    // movement, not at the press.
    window.mouseDown(MouseButton::Left, {}, 5, 5);
    // Set between the press and the movement: had the press fixed the shape, the picture would
    // show the one at position 0.
    window.items["cmbForma"] = 2;
    window.mouseMove({}, 30, 20);
    window.mouseDown(MouseButton::Left, {}, 30, 20);
    FigureDrawing figure;
    figure.press(expected.canvas, 5, 5);
    // The same steps made straight on the drawing core, with a function that answers 2 in place of
    // the shape list.
    figure.move(expected.canvas, [] { return 2; }, 30, 20);
    figure.press(expected.canvas, 30, 20);
    EXPECT_TRUE(samePixels(window.picture, expected.picture)) << "a rectangle from (5, 5) to (30, 20)";

    // "Cancella tutto" clears the picture Form1 designates.
    window.notify("btnCancella", "OnClick");
    // A cleared picture has the same pixels as one just prepared.
    const Reference cleared;
    EXPECT_TRUE(samePixels(window.picture, cleared.picture));

    // "Salva disegno..." shows the dialog with the click's settings; cancelled, nothing more.
    window.notify("btnSalva", "OnClick");
    // ASSERT, because front() on an empty vector is undefined.
    ASSERT_EQ(window.dialogsShown.size(), 1u);
    EXPECT_EQ(window.dialogsShown.front(), saveDialogSettings());
    EXPECT_TRUE(errors.empty());
}

TEST_F(WindowBehaviourTest, HandlerErrorsStopAtTheEventGuard)
{
    FakeWindow window;
    // Set once the window is built, so that just the events below meet the failure.
    window.listsFail = true;
    window.notify("cmbColore", "OnChange");
    // The press does not read the shape list, so it adds no error; the movement after it does.
    window.mouseDown(MouseButton::Left, {}, 1, 1);
    window.mouseMove({}, 9, 9);
    // Switched off again, so the third error can come from the save alone.
    window.listsFail = false;
    window.dialog = [](SaveDialogSettings& settings) {
        settings.FileName = "/nonexistent-folder-of-pennalo/x.bmp";
        return true;
    };
    window.notify("btnSalva", "OnClick");
    // Four events, three errors: the colour list's change, the movement and the save.
    ASSERT_EQ(errors.size(), 3u) << "each event's error reported once, and none left the callback";
    EXPECT_EQ(errors[0], "the list cannot be read");
    EXPECT_EQ(errors[1], "the list cannot be read");
    EXPECT_NE(errors[2].find("/nonexistent-folder-of-pennalo/x.bmp"), std::string::npos) << errors[2];
}

// A handler fits an event when both take the same arguments. OnChange and OnClick share one kind,
// so cmbColoreChange fits a click as well, while the two mouse events each have their own. A name
// with no handler, such as cmbFormaChange, or an empty one is refused.
TEST(WindowBindings, NameHandlersOfTheirEventsKind)
{
    const struct {
        ControlEvent event;
        const char* handler;
        bool bound;
    } cases[] = {
        {ControlEvent::OnMouseDown, "Image1MouseDown", true},
        {ControlEvent::OnMouseMove, "Image1MouseMove", true},
        {ControlEvent::OnChange, "cmbColoreChange", true},
        {ControlEvent::OnClick, "btnSalvaClick", true},
        {ControlEvent::OnClick, "cmbColoreChange", true},  // a notice takes no arguments but the Sender
        {ControlEvent::OnMouseDown, "btnSalvaClick", false},
        {ControlEvent::OnClick, "Image1MouseDown", false},
        {ControlEvent::OnMouseMove, "Image1MouseDown", false},
        {ControlEvent::OnChange, "cmbFormaChange", false},
        {ControlEvent::OnClick, "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hasHandler(c.event, c.handler), c.bound) << c.handler;
    // Checks the real description too, so a handler name mistyped there fails here.
    for (const ControlDescription& control : mainWindowDescription().controls)
        for (const EventBinding& binding : control.events)
            EXPECT_TRUE(hasHandler(binding.event, binding.handler)) << control.name << " " << binding.handler;
}

TEST_F(WindowBehaviourTest, FocusGoesBackWhereItWas)
{
    FakeWindow window;
    // Nothing has had the focus yet, so it goes to cmbForma, the first in the tab order.
    window.activated();
    window.deactivated(&FakeWindow::named("btnSalva"));
    window.activated();
    // A control that takes no focus, or none of the window's, leaves it where it was.
    window.deactivated(&FakeWindow::named("Label1"));
    window.deactivated(nullptr);
    window.activated();
    // A move of the focus while the window is not active (a press handed over
    // before the activation) is where it goes back to.
    window.focusMoved(&FakeWindow::named("btnCancella"));
    window.activated();
    // Four activations give four entries; focusMoved notes the control without giving it the focus
    // itself.
    EXPECT_EQ(window.focusGiven, (std::vector<std::string>{"cmbForma", "btnSalva", "btnSalva", "btnCancella"}));
}

TEST_F(WindowBehaviourTest, OnlyTheFocusedButtonShowsTheDefaultFrame)
{
    FakeWindow window;
    window.focusMoved(&FakeWindow::named("btnCancella"));
    EXPECT_EQ(window.framed, (std::map<std::string, bool>{{"btnCancella", true}, {"btnSalva", false}}));
    window.focusMoved(&FakeWindow::named("cmbColore"));
    // The whole map is compared, so the button that lost the focus must have lost its frame as
    // well.
    EXPECT_EQ(window.framed, (std::map<std::string, bool>{{"btnCancella", false}, {"btnSalva", false}}));
}

TEST_F(WindowBehaviourTest, CancellaTuttoClearsThePublishedWindowOnly)
{
    {
        // In a block of its own, so that the window's destructor has withdrawn it before the check
        // that follows.
        FakeWindow window;
        // Drawn straight on the canvas, so that there is something to clear.
        window.surface.rectangle(2, 2, 20, 20);
        // Takes no window: it reaches this one because the constructor published it.
        CancellaTutto();
        EXPECT_TRUE(samePixels(window.picture, Reference().picture));
    }
    EXPECT_EQ(publishedWindow(), nullptr);
    CancellaTutto();  // with no window, nothing to clear
}
