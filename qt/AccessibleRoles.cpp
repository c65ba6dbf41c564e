// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleRoles.h"

#include "PictureControl.h"
#include "TForm1.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* accessibleWithRole(const QString&, QObject* object)
{
    if (auto* picture = dynamic_cast<PictureControl*>(object))
        return new QAccessibleWidget(picture, QAccessible::Canvas);
    if (auto* window = dynamic_cast<TForm1*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

}

void installAccessibleRoles()
{
    // Qt adds a factory once, however often it is asked.
    QAccessible::installFactory(accessibleWithRole);
}
