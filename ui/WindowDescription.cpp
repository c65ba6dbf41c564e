// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowDescription.h"

#include <algorithm>

// Holds the main window's description, built once at the first call, and works out from a
// description its named controls, its focus order and its scaled layout. The results point at the
// controls inside the description passed in, so it must outlive them and its list of controls must
// not change meanwhile. The description keeps its designed sizes: each layout is worked out afresh
// from them, and rounding does not add up from one text height to the next.
const WindowDescription& mainWindowDescription()
{
    // The window's font: a plain sans-serif face that the setup installs, at 11
    // pixels (DesignedFontPixels) at 96 pixels per inch, where its "0" measures
    // 13 pixels (DesignedTextHeight), the height the window's geometry is laid
    // out for.
    static const WindowDescription description{
        .name = "Form1",
        .caption = "Pennalo",
        .left = 192,
        .top = 114,
        .clientSize = {646, 473},
        .fontFamily = "DejaVu Sans",
        .controls = {
            {ControlKind::Picture, "Image1", {16, 16, 609, 369}, {}, {}, -1, "Disegno",
             "Superficie di disegno: un clic fissa il primo punto della figura, un secondo clic la lascia", {},
             {{ControlEvent::OnMouseDown, "Image1MouseDown"}, {ControlEvent::OnMouseMove, "Image1MouseMove"}}},
            {ControlKind::Label, "Label1", {280, 400, 47, 13}, "Spessore:", {}, -1, "Spessore:", {}, "cmbSpessore", {}},
            {ControlKind::Label, "Label2", {168, 400, 33, 13}, "Colore:", {}, -1, "Colore:", {}, "cmbColore", {}},
            {ControlKind::Label, "Label3", {16, 400, 32, 13}, "Forma:", {}, -1, "Forma:", {}, "cmbForma", {}},
            // The shape list has no handler: the figure reads its position at each movement.
            {ControlKind::List, "cmbForma", {16, 416, 113, 21}, {}, {"Linea", "Cerchio", "Rettangolo"}, 0, "Forma", {},
             {}, {}},
            {ControlKind::List, "cmbColore", {168, 416, 65, 21}, {}, {"Bianco", "Rosso", "Verde", "Giallo", "Blu"}, 1,
             "Colore", {}, {}, {{ControlEvent::OnChange, "cmbColoreChange"}}},
            {ControlKind::List, "cmbSpessore", {280, 416, 57, 21}, {}, {"1", "2", "3", "4"}, 2, "Spessore", {}, {},
             {{ControlEvent::OnChange, "cmbSpessoreChange"}}},
            {ControlKind::Button, "btnCancella", {368, 416, 121, 25}, "Cancella tutto", {}, 3, "Cancella tutto", {}, {},
             {{ControlEvent::OnClick, "btnCancellaClick"}}},
            {ControlKind::Button, "btnSalva", {512, 416, 113, 25}, "Salva disegno...", {}, 4, "Salva disegno...", {},
             {}, {{ControlEvent::OnClick, "btnSalvaClick"}}},
            {ControlKind::SaveDialog, "dlgSalva", {}, {}, {}, -1, {}, {}, {}, {}},
        },
    };
    return description;
}

const ControlDescription* findControl(const WindowDescription& window, const std::string& name)
{
    // The name must match exactly, case included; of two controls with the same name the first is
    // found.
    for (const ControlDescription& control : window.controls)
        if (control.name == name)
            return &control;
    return nullptr;
}

std::vector<const ControlDescription*> tabCycle(const WindowDescription& window)
{
    std::vector<const ControlDescription*> cycle;
    for (const ControlDescription& control : window.controls)
        if (control.tabOrder >= 0)
            cycle.push_back(&control);
    // Stable, so controls that share a tab order keep the order of the description.
    std::stable_sort(cycle.begin(), cycle.end(),
                     [](const ControlDescription* a, const ControlDescription* b) { return a->tabOrder < b->tabOrder; });
    return cycle;
}

WindowLayout layoutWindow(const WindowDescription& window, int textHeight, int deviceRatio)
{
    WindowLayout layout;
    // Scaled first, then put on the grid, each step rounding: at text height 16 a width of 646
    // becomes 795, and at a device ratio of 2 that becomes 398.
    layout.clientSize = {onPlatformGrid(scaledLength(window.clientSize.width, textHeight), deviceRatio),
                         onPlatformGrid(scaledLength(window.clientSize.height, textHeight), deviceRatio)};
    for (const ControlDescription& control : window.controls) {
        // The dialog has no place in the window. Leaving it out means positions in layout.controls
        // need not match those in window.controls; go by each entry's control pointer.
        if (control.kind == ControlKind::SaveDialog)
            continue;
        Bounds bounds = scaledBounds(control.bounds, textHeight);
        // Replaces the height that came from the edges: at text height 16, cmbForma's edges run
        // from 512 to 538, which is 26, while the rule gives 16 + 8 = 24. This comes before the
        // grid step so that the new bottom edge is rounded to a grid line too.
        if (control.kind == ControlKind::List)
            bounds.height = textHeight + window.listHeightAboveText;
        layout.controls.push_back({&control, onPlatformGrid(bounds, deviceRatio), control.kind == ControlKind::Label});
    }
    return layout;
}
