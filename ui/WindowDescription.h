// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

// The main window as one description: the window's own properties and every
// control with its kind, name, place and size at the designed size, texts and
// tab order. TForm1 is built from it; the tests read it too.

enum class ControlKind { Picture, Label, List, Button, SaveDialog };

struct ControlDescription {
    ControlKind kind;
    QString name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString caption;          // labels and buttons
    QStringList items;        // lists; the first item is selected at start
    int tabOrder = -1;        // -1: takes no focus
    QString accessibleName;   // its caption, or the label that names it
    QString accessibleDescription;  // what a screen reader says it is, where the name does not
};

struct WindowDescription {
    QString name;
    QString caption;
    int left = 0;             // outer top-left corner on the screen, never scaled
    int top = 0;
    QSize clientSize;
    QString fontFamily;
    std::vector<ControlDescription> controls;  // in the order they are made
};

const WindowDescription& mainWindowDescription();
