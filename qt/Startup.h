// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "qt/TForm1.h"

#include <optional>
#include <string>

// The main window made as app/Form1.h publishes it: Form1 is set before the
// constructor runs. Throws what the constructor throws, with Form1 back to null.
MainWindow createMainWindow(std::optional<int> textHeight = std::nullopt);

// The application title the program runs with (app/Title.h), the error box's
// caption; Qt's application name follows it, so that an empty title shows as
// an empty caption and never as the executable's name.
void useApplicationTitle(const std::string& title);

// Qt's own file dialog reads and writes its view, history and sidebar in Qt's
// shared settings file; the program reads no configuration and keeps nothing
// between runs, so Qt's settings of every scope are sent where no file can be.
void keepNoToolkitSettings();

// Qt's own texts (the save dialog, the error box's button, the lists' context
// menu) in the user's language, from Qt's translations for the locale. The
// program's own texts are never translated.
void installQtTranslations();

// Start-up after the application object exists: the window is made and shown and
// the events run until it closes. An error on the way shows the box and ends
// the run. Always 0.
int runPennalo(std::optional<int> textHeight = std::nullopt);

// Ends the process with the status once a run on Wayland is over, skipping
// Qt's teardown of the connection, which can hang (Startup.cpp says how). For
// the program and the test programs alike, whose windows are gone by then.
[[noreturn]] void endWaylandSession(int status);
