// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/Form1.h"
#include "ui/WindowBehaviour.h"

#include "EditableList.h"
#include "PictureControl.h"
#include "SaveDialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <optional>
#include <vector>

// The main window on Qt. What it implements of the shared contract
// (ui/WindowBehaviour.h's WindowFrontEnd): each control made from the
// description as a Qt widget (PictureControl, QLabel with its list as buddy,
// EditableList, QPushButton, the TSaveDialog), the events connected, the Tab
// order, the window's font at the display's density and the height of "0"
// measured in it, the geometry on the platform's grid, the lists' ItemIndex
// and quiet selection, the picture's canvas and capture, the save dialog run
// with the shared settings, a control given the focus, a button's default
// frame (QPushButton's default, which Enter presses while it has the focus).
// What it reports to the shared rules: the window's activation and
// deactivation (QEvent::WindowActivate, WindowDeactivate) and each move of
// the focus inside it (QApplication::focusChanged). What it leaves to the
// shared rules: the construction's steps, the bindings, the six handlers and
// CancellaTutto, where the focus goes back at an activation, which button is
// framed. What it leaves out: no button takes the frame or Enter on Qt's own
// account (autoDefault is off).
class TitledWindow;

class TForm1 : public QWidget, public WindowBehaviour {
public:
    // textHeight stands in for the measured height of "0" in the window's font.
    explicit TForm1(std::optional<int> textHeight = std::nullopt);
    ~TForm1() override;

    PictureControl* Image1 = nullptr;
    EditableList* cmbForma = nullptr;
    EditableList* cmbColore = nullptr;
    EditableList* cmbSpessore = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* btnCancella = nullptr;
    QPushButton* btnSalva = nullptr;
    TSaveDialog* dlgSalva = nullptr;

    // Device pixels per Qt pixel: the platform's own whole scale, 1 but on a
    // Wayland output at a higher scale.
    int deviceRatio() const override { return deviceRatio_; }

    // Shows or hides the window, with the frame that draws its title bar where
    // the program draws it (Wayland without the compositor's decorations).
    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    void makeControl(const ControlDescription& control) override;
    void setTabOrder(const std::vector<const ControlDescription*>& cycle) override;
    void bindMouseDown(const ControlDescription& picture, MouseDownEvent event) override;
    void bindMouseMove(const ControlDescription& picture, MouseMoveEvent event) override;
    void bindNotify(const ControlDescription& control, ControlEvent event, NotifyEvent notify) override;
    int measuredTextHeight() override { return measuredTextHeight_; }
    void placeControl(const PlacedControl& placed) override;
    void setClientSize(const Extent& size, bool fixed) override;
    int itemIndex(const ControlDescription& list) override;
    void selectQuietly(const ControlDescription& list, int index) override;
    Canvas& pictureCanvas() override;
    void endCapture() override;
    bool executeSaveDialog(SaveDialogSettings& settings) override;
    void focusControl(const ControlDescription& control) override;
    void showDefaultFrame(const ControlDescription& button, bool shown) override;

private:
    void applyWindowDescription();
    void installDensityStyle(int pixelsPerInch);
    QWidget* made(const ControlDescription& control) const;
    // The control a widget is or belongs to; null for none of the description.
    const ControlDescription* controlOf(const QWidget* widget) const;

    int deviceRatio_ = 1;
    int measuredTextHeight_ = 0;
    std::vector<QWidget*> controls_;  // each control's widget, in the description's order
    QPointer<TitledWindow> titledWindow_;
    QMetaObject::Connection focusMoves_;
};

// Ends a mouse capture the picture holds, as before an error is shown.
void cancelMouseCapture();
