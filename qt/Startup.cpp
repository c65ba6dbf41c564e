// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Startup.h"

#include "ErrorBox.h"
#include "app/Title.h"
#include "ui/EventGuard.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define PENNALO_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PENNALO_LEAK_CHECK 1
#endif
#endif
#ifdef PENNALO_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

MainWindow createMainWindow(std::optional<int> textHeight)
{
    return publishMainWindow(textHeight);
}

void useApplicationTitle(const std::string& title)
{
    setApplicationTitle(title);
    // Qt's window systems show the application name for a window whose title
    // is empty, and Qt takes the executable's file name for an empty
    // application name: so an empty title would show the very name the rule
    // cut. A single space is the nothing that Qt shows as it stands.
    QCoreApplication::setApplicationName(title.empty() ? QStringLiteral(" ") : QString::fromStdString(title));
}

void keepNoToolkitSettings()
{
    // "/dev/null" is no folder, so nothing below it can be read or made, not even by root.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, QStringLiteral("/dev/null"));
}

void installQtTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

int runPennalo(std::optional<int> textHeight)
{
    keepNoToolkitSettings();
    setEventErrorHandler(handleException);
    try {
        MainWindow window = createMainWindow(textHeight);
        window->show();
        QApplication::exec();
    } catch (...) {
        showStartupError(std::current_exception());
    }
    return 0;
}

// Qt's Wayland client can hang for good while it tears down the connection:
// a read the main thread prepared just before the event loop ended is left
// pending when its reading thread stops, and the thread that reads the frame
// events then waits on it forever (seen on a busy machine right after Alt+F4,
// whose key releases are still arriving). Once the window is gone nothing of
// the program is left to do, so on Wayland the process ends here and the
// system closes the connection.
void endWaylandSession(int status)
{
    std::fflush(nullptr);
#ifdef PENNALO_LEAK_CHECK
    // The exit handlers are skipped, the sanitizer's leak check among them.
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}
