// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowBehaviour.h"

#include "EventGuard.h"

#include "drawing/Clearing.h"
#include "drawing/Errors.h"
#include "drawing/FigureDrawing.h"
#include "drawing/PenTables.h"

#include <string_view>
#include <variant>

namespace {

using NotifyHandler = void (WindowBehaviour::*)(const TObject*);
using MouseDownHandler = void (WindowBehaviour::*)(const TObject*, MouseButton, ShiftState, int, int);
using MouseMoveHandler = void (WindowBehaviour::*)(const TObject*, ShiftState, int, int);
using Handler = std::variant<MouseDownHandler, MouseMoveHandler, NotifyHandler>;

struct NamedHandler {
    std::string_view name;
    // The alternative the variant holds records the handler's signature, which handlerFor checks
    // against the kind of event.
    Handler method;
};

// Every handler of TForm1 by the name the window description binds it by.
const NamedHandler handlers[] = {
    {"Image1MouseDown", &WindowBehaviour::Image1MouseDown},
    {"Image1MouseMove", &WindowBehaviour::Image1MouseMove},
    {"cmbColoreChange", &WindowBehaviour::cmbColoreChange},
    {"cmbSpessoreChange", &WindowBehaviour::cmbSpessoreChange},
    {"btnCancellaClick", &WindowBehaviour::btnCancellaClick},
    {"btnSalvaClick", &WindowBehaviour::btnSalvaClick},
};

// The handler of that name, when it takes that event's arguments.
const Handler* handlerFor(ControlEvent event, const std::string& name)
{
    // The first entry with the name settles the answer: when its signature does not fit the event,
    // the result is null and no later entry is tried. The pointer returned leads into the static
    // table, so it stays valid after the call.
    for (const NamedHandler& handler : handlers) {
        if (handler.name != name)
            continue;
        switch (event) {
        case ControlEvent::OnMouseDown:
            return std::holds_alternative<MouseDownHandler>(handler.method) ? &handler.method : nullptr;
        case ControlEvent::OnMouseMove:
            return std::holds_alternative<MouseMoveHandler>(handler.method) ? &handler.method : nullptr;
        // Both events carry no arguments and share one signature, so this check cannot tell a
        // change handler from a click handler.
        case ControlEvent::OnChange:
        case ControlEvent::OnClick:
            return std::holds_alternative<NotifyHandler>(handler.method) ? &handler.method : nullptr;
        }
    }
    return nullptr;
}

// A plain string for the name: given a temporary std::string, GCC 14 warns
// that the reference returned may be into it (-Wdangling-reference).
const ControlDescription& describedControl(const char* name)
{
    const ControlDescription* control = findControl(mainWindowDescription(), name);
    if (!control)
        throw Exception(std::string("The window description has no ") + name);
    // The handlers keep this reference in static variables, so the description has to stay in
    // place for as long as events can arrive.
    return *control;
}

// Handing out a reference to the pointer lets publishWindow write the same variable that
// publishedWindow reads. It starts as null and owns nothing.
WindowBehaviour*& published()
{
    static WindowBehaviour* window = nullptr;
    return window;
}

}  // namespace

bool hasHandler(ControlEvent event, const std::string& name)
{
    // bindEvents uses the same lookup, so a true result means that binding this pair will not
    // throw.
    return handlerFor(event, name) != nullptr;
}

void WindowBehaviour::build(std::optional<int> textHeight)
{
    const WindowDescription& description = mainWindowDescription();
    for (const ControlDescription& control : description.controls)
        makeControl(control);
    bindEvents();
    const std::vector<const ControlDescription*> cycle = tabCycle(description);
    // The first control of the cycle becomes the one to return to, so the first activation has a
    // target before any focus report has come in.
    setTabOrder(cycle);
    if (!cycle.empty())
        focused_ = cycle.front();
    // Scaling comes before the first use of the canvas, because a picture control may make its
    // picture at the size it has at that moment, as PictureControl does.
    scale(textHeight);
    // The change events are already bound here, so an ordinary selection would run the pen
    // handlers before the picture is prepared. An empty list is skipped, as it has no item 0.
    for (const ControlDescription& control : description.controls)
        if (control.kind == ControlKind::List && !control.items.empty())
            selectQuietly(control, 0);
    preparePicture(pictureCanvas());
    // No button is the default, so none shows its frame before it has the focus.
    for (const ControlDescription& control : description.controls)
        if (control.kind == ControlKind::Button)
            showDefaultFrame(control, false);
}

void WindowBehaviour::bindEvents()
{
    for (const ControlDescription& control : mainWindowDescription().controls) {
        for (const EventBinding& binding : control.events) {
            // Names are resolved while the window is built, so a wrong binding stops the
            // construction instead of showing up at the first click.
            const Handler* handler = handlerFor(binding.event, binding.handler);
            if (!handler)
                throw Exception("TForm1 has no handler " + binding.handler);
            // The callbacks outlive this loop, so they copy the sender's address and the method.
            // They also hold this, so the window must exist whenever one of them runs.
            const TObject* sender = &control;
            switch (binding.event) {
            case ControlEvent::OnMouseDown:
                bindMouseDown(control, [this, sender, method = std::get<MouseDownHandler>(*handler)](
                                           MouseButton button, ShiftState shift, int x, int y) {
                    // The inner lambda may capture by reference because guardEvent calls it before
                    // returning.
                    guardEvent([&] { (this->*method)(sender, button, shift, x, y); });
                });
                break;
            case ControlEvent::OnMouseMove:
                bindMouseMove(control, [this, sender, method = std::get<MouseMoveHandler>(*handler)](
                                           ShiftState shift, int x, int y) {
                    guardEvent([&] { (this->*method)(sender, shift, x, y); });
                });
                break;
            case ControlEvent::OnChange:
            case ControlEvent::OnClick:
                bindNotify(control, binding.event, [this, sender, method = std::get<NotifyHandler>(*handler)] {
                    guardEvent([&] { (this->*method)(sender); });
                });
                break;
            }
        }
    }
}

void WindowBehaviour::scale(std::optional<int> textHeight)
{
    // The argument of value_or is evaluated in either case, so the front end is asked to measure
    // even when a height was given.
    textHeight_ = textHeight.value_or(measuredTextHeight());
    const WindowDescription& description = mainWindowDescription();
    const WindowLayout layout = layoutWindow(description, textHeight_, deviceRatio());
    for (const PlacedControl& placed : layout.controls)
        placeControl(placed);
    setClientSize(layout.clientSize, description.fixedSize);
}

void WindowBehaviour::deactivated(const ControlDescription* focused)
{
    // Null or a control with a negative tabOrder leaves the remembered one alone: if a button had
    // the focus and then nothing has it, activated still returns to that button.
    if (focused && focused->tabOrder >= 0)
        focused_ = focused;
}

void WindowBehaviour::activated()
{
    if (focused_)
        focusControl(*focused_);
}

// Buttons are matched by address, so the front end must pass the description's own object, not a
// copy. Null matches no button and takes every frame away.
void WindowBehaviour::focusMoved(const ControlDescription* focused)
{
    // The focus goes back where it last went, also where the window was
    // not active when it moved (a press on a control is handed over before
    // the window's activation under some window systems).
    deactivated(focused);
    // Enter presses the focused button and no other, so only that one shows
    // the frame; with the focus elsewhere none does.
    for (const ControlDescription& control : mainWindowDescription().controls)
        if (control.kind == ControlKind::Button)
            showDefaultFrame(control, &control == focused);
}

void WindowBehaviour::Image1MouseDown(const TObject*, MouseButton, ShiftState, int X, int Y)
{
    figureDrawing.press(pictureCanvas(), X, Y);
}

void WindowBehaviour::Image1MouseMove(const TObject*, ShiftState, int X, int Y)
{
    // The lookup runs at the first movement only. Should it throw, the static stays uninitialised
    // and the next movement tries again.
    static const ControlDescription& shapes = describedControl("cmbForma");
    // The list is passed as a function, so its index is read when move asks for it and not on
    // every call.
    figureDrawing.move(pictureCanvas(), [this] { return itemIndex(shapes); }, X, Y);
}

void WindowBehaviour::cmbColoreChange(const TObject*)
{
    static const ControlDescription& colours = describedControl("cmbColore");
    // The index can be -1, since typing a text that matches no item clears the selection and still
    // raises the change.
    applyPenColor(pictureCanvas(), itemIndex(colours));
}

void WindowBehaviour::cmbSpessoreChange(const TObject*)
{
    static const ControlDescription& widths = describedControl("cmbSpessore");
    applyPenWidth(pictureCanvas(), itemIndex(widths));
}

void WindowBehaviour::btnCancellaClick(const TObject*)
{
    // This clears the published window's picture, which need not be this object's; with none
    // published, the click does nothing.
    CancellaTutto();
}

void WindowBehaviour::btnSalvaClick(const TObject*)
{
    // An error from the dialog or the writer passes through here to the guardEvent around the
    // click, which reports it.
    saveDrawing([this](SaveDialogSettings& settings) { return executeSaveDialog(settings); },
                pictureCanvas().picture());
}

void CancellaTutto()
{
    if (WindowBehaviour* window = publishedWindow())
        clearPicture(window->pictureCanvas());
}

WindowBehaviour* publishedWindow()
{
    return published();
}

void publishWindow(WindowBehaviour* window)
{
    // Null withdraws the window. As the pointer is not owned, it has to be replaced before the
    // window it names is destroyed.
    published() = window;
}
