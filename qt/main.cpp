// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/platform/Display.h"
#include "ErrorBox.h"
#include "qt/platform/FontConfiguration.h"
#include "qt/platform/Platform.h"
#include "Startup.h"
#include "app/Title.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // One picture pixel is one device pixel: the window scales itself by its
    // font, so Qt's own scaling stays off whatever the environment says.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    chooseDisplayPlatform();

    // The command line is not the program's: Qt is handed the program name alone.
    static char fallbackName[] = "pennalo";
    char* programName = argc > 0 && argv[0] ? argv[0] : fallbackName;
    int qtArgc = 1;
    char* qtArgv[] = {programName, nullptr};

    // Without a display Qt would abort; one clear line instead, and status 1.
    if (const std::optional<std::string> problem = unreachableDisplay()) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 1;
    }

    FontConfigurationLoading fonts;
    try {
        QApplication application(qtArgc, qtArgv);
        fonts.wait();
        useApplicationTitle(applicationTitle(QCoreApplication::applicationFilePath().toStdString()));
        // The installed desktop entry's name, so a compositor or a task bar finds its icon.
        QGuiApplication::setDesktopFileName(QStringLiteral(PENNALO_APP_ID));
        installQtTranslations();
        const int status = runPennalo();
        if (QGuiApplication::platformName() == QLatin1String("wayland"))
            endWaylandSession(status);
        return status;
    } catch (...) {
        // Only the application object itself can fail here; there is no box without it.
    }
    return 0;
}
