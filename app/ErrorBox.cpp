// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorBox.h"

#include "drawing/Errors.h"
#include "ui/ModalWindows.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

// Shows errors in a modal message box. handleException and showStartupError reduce an exception to
// a message, showErrorBox adds the caption and final text, and the installed presenter displays
// them. That presenter is presentErrorBox until setErrorBoxPresenter swaps it. An error that
// yields no message opens no box.
void presentErrorBox(const QString& caption, const QString& text)
{
    // The box belongs to the program, not to a window.
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    // Without this Qt would guess the format, and a message containing tags could be rendered as
    // rich text.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    const QWidget* active = QApplication::activeWindow();
    if (!active)
        active = Form1;
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // The box has not been shown yet, so its size must be settled before the centring below
        // uses it.
        box.adjustSize();
        const QRect area = screen->availableGeometry();
        box.move(area.center() - QPoint(box.width() / 2, box.height() / 2));
    }
    keepAboveMainWindow(box);
    box.exec();
}

namespace {

ErrorBoxPresenter& presenter()
{
    static ErrorBoxPresenter installed = presentErrorBox;
    return installed;
}

}

QString errorBoxText(const QString& message)
{
    return QString::fromStdString(errorBoxText(message.toStdString()));
}

ErrorBoxPresenter setErrorBoxPresenter(ErrorBoxPresenter replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}

void showErrorBox(const QString& message)
{
    presenter()(QCoreApplication::applicationName(), errorBoxText(message));
}

void handleException(std::exception_ptr error)
{
    // Comes before the box because exec() runs its own event loop, during which the capture would
    // still be held. It also happens when no box follows.
    cancelMouseCapture();
    if (const std::optional<std::string> message = errorBoxMessage(error))
        showErrorBox(QString::fromStdString(*message));
}

void showStartupError(std::exception_ptr error)
{
    // A std::exception that is not an Exception reaches the last handler, so its what() text is
    // not shown.
    try {
        std::rethrow_exception(error);
    } catch (const Exception&) {
        if (const std::optional<std::string> message = errorBoxMessage(error))
            showErrorBox(QString::fromStdString(*message));
    } catch (...) {
        // Any other error object stands for an Exception with an empty message.
        showErrorBox(QString());
    }
}
