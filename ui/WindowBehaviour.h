// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "MouseEvents.h"
#include "Saving.h"
#include "WindowDescription.h"

#include "drawing/Canvas.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The main window's behaviour, the same for every front end: how TForm1 is
// built from the window description, which handler each control's event
// reaches, the six handlers themselves, CancellaTutto, the focus and the
// default button. It runs against WindowFrontEnd, the few calls a toolkit
// makes differently; each front end's TForm1 derives from WindowBehaviour and
// implements them, as ui/TypeAhead.h's lists read their control, call the rule
// and write the result back.

// The control that raised an event, as the handlers are told it.
using TObject = ControlDescription;

using MouseDownEvent = std::function<void(MouseButton button, ShiftState shift, int x, int y)>;
using MouseMoveEvent = std::function<void(ShiftState shift, int x, int y)>;
using NotifyEvent = std::function<void()>;

// What a front end supplies. Controls are named by their description; the
// front end finds its own control from it (by the description's position or
// name, in a table of its own).
class WindowFrontEnd {
public:
    // Makes the control as a child of the main window, with its caption or
    // items, its accessible texts, at its designed bounds. The save dialog is
    // a control too, with no window until it runs.
    virtual void makeControl(const ControlDescription& control) = 0;
    // Puts the controls that take the focus in this Tab order.
    virtual void setTabOrder(const std::vector<const ControlDescription*>& cycle) = 0;

    // Hands the control's event to the program. The callbacks already run
    // inside the event guard.
    virtual void bindMouseDown(const ControlDescription& picture, MouseDownEvent event) = 0;
    virtual void bindMouseMove(const ControlDescription& picture, MouseMoveEvent event) = 0;
    virtual void bindNotify(const ControlDescription& control, ControlEvent event, NotifyEvent notify) = 0;

    // The height of "0" in the window's font, in device pixels, and the
    // platform's own whole scale (1 but on a Wayland output at scale 2).
    virtual int measuredTextHeight() = 0;
    virtual int deviceRatio() const { return 1; }
    // Puts a control where the layout says; a label is sized to its caption.
    virtual void placeControl(const PlacedControl& placed) = 0;
    // The main window's client area, which the user cannot resize when fixed.
    virtual void setClientSize(const Extent& size, bool fixed) = 0;

    // A list's ItemIndex (-1 for none), and a selection that raises no change.
    virtual int itemIndex(const ControlDescription& list) = 0;
    virtual void selectQuietly(const ControlDescription& list, int index) = 0;

    // The picture control's canvas; the control repaints what its change
    // notices name.
    virtual Canvas& pictureCanvas() = 0;
    // Ends a mouse capture the picture or another control holds, as before an
    // error is shown.
    virtual void endCapture() = 0;
    // Shows dlgSalva, placed by ui/Placement.h's rule and owned by the main
    // window, with the settings; as ui/Saving.h's ExecuteSaveDialog.
    virtual bool executeSaveDialog(SaveDialogSettings& settings) = 0;

    // Gives a control the keyboard focus.
    virtual void focusControl(const ControlDescription& control) = 0;
    // Shows or takes away a button's default-button frame.
    virtual void showDefaultFrame(const ControlDescription& button, bool shown) = 0;

protected:
    ~WindowFrontEnd() = default;
};

class WindowBehaviour : public WindowFrontEnd {
public:
    WindowBehaviour() = default;
    WindowBehaviour(const WindowBehaviour&) = delete;
    WindowBehaviour& operator=(const WindowBehaviour&) = delete;

    void Image1MouseDown(const TObject* Sender, MouseButton Button, ShiftState Shift, int X, int Y);
    void Image1MouseMove(const TObject* Sender, ShiftState Shift, int X, int Y);
    void cmbColoreChange(const TObject* Sender);
    void cmbSpessoreChange(const TObject* Sender);
    void btnCancellaClick(const TObject* Sender);
    void btnSalvaClick(const TObject* Sender);

    // The error path's part of the window: a mouse capture ends before the
    // box shows.
    void endMouseCapture() { endCapture(); }

    // What the front end reports of the focus: the window lost the
    // activation with this control focused (null: none of its controls), it
    // got the activation back (the first time, or after a modal window
    // closed), a control took the focus (null: one that is no control of the
    // description); the focus goes back to the control it last went to.
    void deactivated(const ControlDescription* focused);
    void activated();
    void focusMoved(const ControlDescription* focused);

    // The measured height of "0", in device pixels, the geometry was scaled by.
    int textHeight() const { return textHeight_; }

protected:
    // The construction's steps, in order: every control made from the
    // description, each event bound to its handler, the Tab order; the
    // geometry scaled by the measured (or given) height of "0"; every list on
    // its first item without a change; the picture prepared. Called by the
    // front end's constructor once its window exists.
    void build(std::optional<int> textHeight);

    ~WindowBehaviour() = default;

private:
    void bindEvents();
    void scale(std::optional<int> textHeight);

    int textHeight_ = 0;
    const ControlDescription* focused_ = nullptr;  // where the focus goes back to
};

// Clears the picture of the window that Form1 designates.
void CancellaTutto();

// The window Form1 designates, as its shared behaviour; app/Form1.h keeps it
// in step with Form1.
WindowBehaviour* publishedWindow();
void publishWindow(WindowBehaviour* window);

// The handlers a binding may name, and the error when it names none or one
// of another event's kind ("TForm1 has no handler NAME"). The one table of
// names is in WindowBehaviour.cpp.
bool hasHandler(ControlEvent event, const std::string& name);
