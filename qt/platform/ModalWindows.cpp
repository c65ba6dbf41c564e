// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/platform/ModalWindows.h"

#include "qt/TForm1.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

bool modalWindowOpen()
{
    return QGuiApplication::modalWindow() != nullptr;
}

void keepAboveMainWindow(QWidget& modal)
{
    // On X11 Qt makes a window without a parent transient for the whole
    // program, and the window manager keeps it above the main window. A Wayland
    // compositor knows no such group, nor that the main window is blocked: told
    // nothing, it raises the main window over the dialog at a click.
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    // The main window's own window is the frame of its title bar where the
    // program draws one.
    const QWidget* main = Form1 ? Form1->window() : nullptr;
    if (!main || &modal == main || !main->windowHandle())
        return;
    modal.winId();  // makes the window's handle; nothing is shown yet
    if (QWindow* handle = modal.windowHandle())
        handle->setTransientParent(main->windowHandle());
}

void keepKeyboard(QWidget& modal)
{
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &modal, [&modal](QWindow* focused) {
        if (!focused || !Form1 || focused != Form1->windowHandle() || !modal.isVisible())
            return;
        // After the window system has finished handing the focus over.
        QMetaObject::invokeMethod(
            &modal,
            [&modal] {
                if (!modal.isVisible())
                    return;
                modal.raise();
                modal.activateWindow();
            },
            Qt::QueuedConnection);
    });
}
