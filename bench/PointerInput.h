// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

// A pointer event at a point of a widget, handed to its window as the platform
// hands events in, so that it takes Qt's whole way to the program. Timestamps
// keep two presses from making a double-click.
inline void sendPointer(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                        Qt::MouseButtons buttons)
{
    static int timestamp = 0;
    timestamp += type == QEvent::MouseMove ? 1 : 1000;
    QWidget* top = widget->window();
    const QPointF local(widget->mapTo(top, at));
    qt_handleMouseEvent(top->windowHandle(), local, top->mapToGlobal(local), buttons, button, type, Qt::NoModifier,
                        timestamp);
}
