// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window on Windows. What it implements of the shared contract: the
// window built from mainWindowDescription() with Windows' own controls (a
// fixed frame with a minimise box and no maximise box, STATIC labels, COMBOBOX
// lists, BUTTONs, the picture control), the window's font on every control,
// the geometry laid out by the shared scaling rule from the measured height
// of "0" at the window's density, the tab order of the description (Tab and
// Shift+Tab through IsDialogMessage), the lists set to their first item without
// a change, the picture prepared; and the six handlers, each one call into the
// drawing core or the shared rules. What it leaves out: every rule itself.

#include "EditableList.h"
#include "PictureControl.h"
#include "SaveDialog.h"
#include "app/Form1.h"

#include "WindowClass.h"

#include <windows.h>

#include <memory>
#include <optional>

class TForm1 {
public:
    // textHeight stands in for the measured height of "0" in the window's font.
    explicit TForm1(std::optional<int> textHeight = std::nullopt);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    ~TForm1();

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

    void Image1MouseDown(PictureControl* Sender, MouseButton Button, ShiftState Shift, int X, int Y);
    void Image1MouseMove(PictureControl* Sender, ShiftState Shift, int X, int Y);
    void cmbColoreChange(EditableList* Sender);
    void cmbSpessoreChange(EditableList* Sender);
    void btnCancellaClick(HWND Sender);
    void btnSalvaClick(HWND Sender);

    HWND handle() const { return window_; }
    // The measured height of "0", in device pixels, the geometry was scaled by.
    int textHeight() const { return textHeight_; }

    // Shows the window as the system's start-up show state asks (nCmdShow).
    void showAtStart(int showCommand);
    // Tab, Shift+Tab and Enter, as in a dialog; true when the message was taken.
    bool dialogMessage(MSG& message);

private:
    struct Controls;
    friend LRESULT CALLBACK windowProcedure<TForm1>(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void createWindow();
    void applyDescription();
    void wireEvents();
    void scale(std::optional<int> textHeight);
    void command(int id, int code, HWND control);
    void restoreFocus();
    void release();

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    int pixelsPerInch_ = 96;
    int textHeight_ = 0;
    HWND focused_ = nullptr;  // the control that had the focus when the window was last deactivated
    std::unique_ptr<Controls> controls_;
};

// Clears the picture of the window that Form1 designates.
void CancellaTutto();
