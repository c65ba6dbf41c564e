// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorBox.h"

#include "drawing/Errors.h"
#include "qt/ModalWindows.h"
#include "qt/TForm1.h"
#include "qt/TitleBar.h"
#include "qt/ToolkitWindows.h"

#include <QCoreApplication>
#include <QMessageBox>

void showQtErrorBox(const QString& caption, const QString& text)
{
    // The box belongs to the program, not to a window.
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    addOwnTitleBar(box, TitleBarButtons::Close);
    sizeAtDensity(box);
    placeOnActiveMonitor(box, SpareAbove::Half);
    keepAboveMainWindow(box);
    box.exec();
}

namespace {

ErrorBoxPresenter& presenter()
{
    static ErrorBoxPresenter installed = showQtErrorBox;
    return installed;
}

}

QString withFinalFullStop(const QString& message)
{
    return QString::fromStdString(withFinalFullStop(message.toStdString()));
}

ErrorBoxPresenter setErrorBoxPresenter(ErrorBoxPresenter replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}

void reportError(const QString& message)
{
    presenter()(QCoreApplication::applicationName(), withFinalFullStop(message));
}

void handleException(std::exception_ptr error)
{
    cancelMouseCapture();
    if (const std::optional<std::string> message = messageToShow(error))
        reportError(QString::fromStdString(*message));
}

void showStartupError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception&) {
        if (const std::optional<std::string> message = messageToShow(error))
            reportError(QString::fromStdString(*message));
    } catch (...) {
        // Any other error object stands for an Exception with an empty message.
        reportError(QString());
    }
}
