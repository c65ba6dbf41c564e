// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window on Windows. What it implements of the shared contract
// (ui/WindowBehaviour.h's WindowFrontEnd): each control made from the
// description with Windows' own controls (a fixed frame with a minimise box
// and no maximise box, STATIC labels, COMBOBOX lists, BUTTONs, the picture
// control, the save dialog), the window's font on every control and the
// height of "0" measured in it at the window's density, the geometry placed
// (a list's window is as high as its open list), the Tab order as the
// windows' order (Tab and Shift+Tab through IsDialogMessage), each control's
// notices dispatched by its id, the lists' ItemIndex and quiet selection, the
// picture's canvas and capture, the save dialog, the focus given back at each
// activation, the default button's frame taken away when a list takes the
// focus. What it leaves to the shared rules: the construction's steps, the
// bindings, the six handlers, CancellaTutto, which control gets the focus
// back, which button shows the frame, where the dialog and the box go.

#include "EditableList.h"
#include "PictureControl.h"
#include "SaveDialog.h"
#include "Scoped.h"
#include "app/Form1.h"
#include "ui/WindowBehaviour.h"

#include "WindowClass.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

class TForm1 : public WindowBehaviour {
public:
    // textHeight stands in for the measured height of "0" in the window's font.
    explicit TForm1(std::optional<int> textHeight = std::nullopt);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    ~TForm1() = default;

    PictureControl* Image1 = nullptr;
    EditableList* cmbForma = nullptr;
    EditableList* cmbColore = nullptr;
    EditableList* cmbSpessore = nullptr;
    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HWND Label3 = nullptr;
    HWND btnCancella = nullptr;
    HWND btnSalva = nullptr;
    TSaveDialog* dlgSalva = nullptr;

    HWND handle() const { return window_; }

    // Shows the window as the system's start-up show state asks (nCmdShow).
    void showAtStart(int showCommand);
    // Tab, Shift+Tab and Enter, as in a dialog; true when the message was taken.
    bool dialogMessage(MSG& message);

protected:
    void makeControl(const ControlDescription& control) override;
    void setTabOrder(const std::vector<const ControlDescription*>& cycle) override;
    void bindMouseDown(const ControlDescription& picture, MouseDownEvent event) override;
    void bindMouseMove(const ControlDescription& picture, MouseMoveEvent event) override;
    void bindNotify(const ControlDescription& control, ControlEvent event, NotifyEvent notify) override;
    int measuredTextHeight() override;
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
    friend LRESULT CALLBACK windowProcedure<TForm1>(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void onCommand(int id, int code);
    LRESULT onGetDefaultId();
    LRESULT onControlColour(HDC dc);
    void onLeftButtonDown();
    void onLeftButtonUp();
    void onActivate(bool active);
    void onDpiChanged(int pixelsPerInch, const RECT& suggested);
    LRESULT onSystemCommand(WPARAM wParam, LPARAM lParam);
    void onClose();
    void onDestroy();
    void onNcDestroy();

    void createWindow();
    // The control of the description that made this window, or holds it (a
    // list's edit field); null for none.
    const ControlDescription* controlOf(HWND window) const;
    HWND windowOf(const ControlDescription& control) const;
    EditableList& listOf(const ControlDescription& control) const;

    // Destroyed in the reverse order: the window with its child windows
    // first, then the objects of the controls, then the font they showed.
    ScopedFont font_;
    int pixelsPerInch_ = 96;
    // Each control of the description, at its position: its window, its list
    // object and its OnClick binding, where it has them.
    struct Control {
        HWND window = nullptr;
        std::unique_ptr<EditableList> list;
        NotifyEvent click;
    };
    std::vector<Control> controls_;
    PictureControl picture_;
    TSaveDialog saveDialog_;
    ScopedWindow window_;
};
