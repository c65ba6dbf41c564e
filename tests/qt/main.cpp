// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "qt/Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // As the program runs: one picture pixel is one device pixel.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    useApplicationTitle("Pennalo");
    // As the program runs: Qt's dialog keeps no settings in the tester's home.
    keepNoToolkitSettings();
    const int status = RUN_ALL_TESTS();
    // The program's own end on Wayland, as the program ends there.
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        endWaylandSession(status);
    return status;
}
