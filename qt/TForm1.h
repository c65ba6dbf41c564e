// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/Form1.h"

#include "EditableList.h"
#include "PictureControl.h"
#include "SaveDialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <optional>

// The main window. Built from mainWindowDescription(), scaled to the display,
// the lists set to their first item without a change, then the picture prepared.
// Each handler hands its event to the drawing core in one call.
class TitledWindow;

class TForm1 : public QWidget {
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

    void Image1MouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image1MouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void cmbColoreChange(QObject* Sender);
    void cmbSpessoreChange(QObject* Sender);
    void btnCancellaClick(QObject* Sender);
    void btnSalvaClick(QObject* Sender);

    // The measured height of "0", in device pixels, the geometry was scaled by.
    int textHeight() const { return textHeight_; }
    // Device pixels per Qt pixel: the platform's own whole scale, 1 but on a
    // Wayland output at a higher scale.
    int deviceRatio() const { return deviceRatio_; }

    // Shows or hides the window, with the frame that draws its title bar where
    // the program draws it (Wayland without the compositor's decorations).
    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void applyDescription();
    void scale(int textHeight);
    void installDensityStyle(int pixelsPerInch);
    void bindControls();
    void wireEvents();

    int textHeight_ = 0;
    int deviceRatio_ = 1;
    QPointer<TitledWindow> titledWindow_;
};

// Clears the picture of the window that Form1 designates.
void CancellaTutto();

// The click of "Salva disegno..." with dlgSalva as the dialog: ui/Saving.h's
// steps, the dialog shown through TSaveDialog::Execute.
void saveDrawing(TSaveDialog& dialog, const Picture& picture);

// Ends a mouse capture the picture holds, as before an error is shown.
void cancelMouseCapture();
