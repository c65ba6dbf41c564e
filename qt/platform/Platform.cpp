// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/platform/Platform.h"

#include <QByteArray>
#include <QtGlobal>

// Writes its choice into QT_QPA_PLATFORM, which Qt reads while constructing the application
// object; variables set but empty count as unset.
void chooseDisplayPlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        qputenv("QT_QPA_PLATFORM", "wayland;xcb");
}
