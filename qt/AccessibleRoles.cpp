// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleRoles.h"

#include "PictureControl.h"
#include "TForm1.h"
#include "qt/platform/TitleBar.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// The main window is a window, or, where the program draws its title bar, the
// client area of the frame that draws it. It becomes that after it is made,
// and Qt may have asked for its interface before, so the role is read anew.
class MainWindowAccessible : public QAccessibleWidget {
public:
    explicit MainWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QAccessible::Role role() const override
    {
        return widget()->isWindow() ? QAccessible::Window : QAccessible::Client;
    }
};

QAccessibleInterface* accessibleWithRole(const QString&, QObject* object)
{
    if (auto* picture = dynamic_cast<PictureControl*>(object))
        return new QAccessibleWidget(picture, QAccessible::Canvas);
    // Where the program draws the title bar, the frame around the main window
    // is the window and the main window its client area.
    if (auto* window = dynamic_cast<TForm1*>(object))
        return new MainWindowAccessible(window);
    if (auto* frame = dynamic_cast<TitledWindow*>(object))
        return new QAccessibleWidget(frame, QAccessible::Window);
    if (auto* bar = dynamic_cast<TitleBar*>(object))
        return new QAccessibleWidget(bar, QAccessible::TitleBar);
    return nullptr;
}

}

void installAccessibleRoles()
{
    // Qt adds a factory once, however often it is asked.
    QAccessible::installFactory(accessibleWithRole);
}
