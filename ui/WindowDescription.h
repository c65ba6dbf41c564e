// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Scaling.h"

#include <string>
#include <vector>

// The main window as one description: the window's own properties and every
// control with its kind, name, place and size at the designed size, texts and
// tab order. Each front end builds TForm1 from it; the tests read it too.
// Texts are UTF-8.

enum class ControlKind { Picture, Label, List, Button, SaveDialog };

// The events of a control that a handler of TForm1 takes.
enum class ControlEvent { OnMouseDown, OnMouseMove, OnChange, OnClick };

// One event bound to the TForm1 method of that name; each front end finds the
// method by its name and calls it, inside the event guard, with the control as
// Sender.
struct EventBinding {
    ControlEvent event;
    std::string handler;
    friend bool operator==(const EventBinding&, const EventBinding&) = default;
};

// The colours a window takes from the system's colour scheme.
enum class SystemColour { ButtonFace };

struct ControlDescription {
    ControlKind kind;
    std::string name;
    Bounds bounds;                   // at the designed size
    std::string caption;             // labels and buttons
    std::vector<std::string> items;  // lists; the first item is selected at start
    int tabOrder = -1;               // -1: takes no focus
    std::string accessibleName;      // its caption, or the label that names it
    std::string accessibleDescription;  // what a screen reader says it is, where the name does not
    std::string labelFor;            // labels: the list they name, which takes the focus in their place
    std::vector<EventBinding> events;  // no other event of the control has a handler
};

struct WindowDescription {
    std::string name;
    std::string caption;
    int left = 0;  // outer top-left corner on the screen, never scaled
    int top = 0;
    Extent clientSize;
    std::string fontFamily;
    bool fixedSize = true;     // the user cannot resize it
    bool minimiseBox = true;
    bool maximiseBox = false;  // no maximise button, and no maximised state
    SystemColour background = SystemColour::ButtonFace;
    // A drop-down list's height is the text height plus this, whatever its
    // row's height (21 at the designed size): the list's edit field holds one
    // line of text.
    int listHeightAboveText = 8;
    std::vector<ControlDescription> controls;  // in the order they are made
};

const WindowDescription& mainWindowDescription();

// The control of that name, or null.
const ControlDescription* findControl(const WindowDescription& window, const std::string& name);

// The controls that take the focus, in their tab order.
std::vector<const ControlDescription*> tabCycle(const WindowDescription& window);

// Where a control goes at the measured text height, in the front end's pixels.
struct PlacedControl {
    const ControlDescription* control = nullptr;
    Bounds bounds;
    // Labels: only the top-left corner is the rule's; the front end sizes the
    // label to its caption in the window's font.
    bool sizedToCaption = false;
};

struct WindowLayout {
    Extent clientSize;
    std::vector<PlacedControl> controls;  // every control that is a window, in the description's order
};

// The window scaled by the measured height of "0" (in device pixels) and put on
// the platform's grid of deviceRatio device pixels (1 where the front end works
// in device pixels).
WindowLayout layoutWindow(const WindowDescription& window, int textHeight, int deviceRatio = 1);
