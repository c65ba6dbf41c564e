// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorBox.h"

#include "qt/platform/ModalWindows.h"
#include "qt/TForm1.h"
#include "qt/platform/TitleBar.h"
#include "qt/ToolkitWindows.h"

#include <QMessageBox>

void showQtErrorBox(const std::string& caption, const std::string& text)
{
    // The box belongs to the program, not to a window.
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    addOwnTitleBar(box, TitleBarButtons::Close);
    wrapLongText(box);
    sizeAtDensity(box);
    placeOnActiveMonitor(box, ErrorBoxPlacement);
    keepAboveMainWindow(box);
    keepKeyboard(box);
    box.exec();
}

namespace {

// Qt's box is the presenter from the start, before anything can go wrong.
[[maybe_unused]] const bool qtBoxInstalled = (setErrorBoxPresenter(showQtErrorBox), true);

}

void handleException(std::exception_ptr error)
{
    handleEventError(error, cancelMouseCapture);
}
