// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ToolkitWindows.h"

#include "TForm1.h"

#include <QApplication>
#include <QScreen>

// Lays a window out, then centres it across the usable area of a screen; with no screen the window
// is left untouched.
void placeOnActiveMonitor(QWidget& window, SpareAbove above)
{
    const QWidget* active = QApplication::activeWindow();
    if (!active)
        active = Form1;
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window.adjustSize();
    const QRect area = screen->availableGeometry();
    // 840 spare pixels put 420 above for Half, 280 for OneThird.
    const int spare = area.height() - window.height();
    window.move(area.x() + (area.width() - window.width()) / 2,
                area.y() + (above == SpareAbove::Half ? spare / 2 : spare / 3));
}
