// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/Saving.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// dlgSalva: the save-file dialog. The settings are ui/Saving.h's, as a click
// sets them; Execute shows Qt's own dialog (the same on every desktop) modal to the
// whole program and, when a name is confirmed, leaves its full path in FileName.
// A typed name is read against the folder the dialog shows: a folder there is
// opened, a name that ends in a separator is never a file, and a name without
// an extension gets DefaultExt.
class TSaveDialog : public QObject {
    Q_OBJECT

public:
    explicit TSaveDialog(QObject* owner = nullptr);

    QString FileName;
    QString InitialDir;   // relative to the working folder at the time of Execute
    QString Filter;       // "description|pattern" pairs, separated by "|"
    QString DefaultExt;   // added to a name confirmed without an extension
    QString Title;        // empty: Qt's own title for saving
    int FilterIndex = 1;  // the file type selected at first, from 1
    bool overwritePrompt = false;
    bool enableSizing = true;

    // Takes the settings a click sets.
    void apply(const SaveDialogSettings& settings);

    // True when a name was confirmed; FileName is left alone otherwise.
    bool Execute();

    // Tests answer the dialog through this; left empty, the real dialog runs.
    std::function<bool(TSaveDialog&)> executeHook;
};

// Qt's name filters for a "description|pattern|..." filter text.
QStringList nameFiltersFor(const QString& filter);
