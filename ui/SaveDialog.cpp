// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SaveDialog.h"

#include "ModalWindows.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QScreen>

TSaveDialog::TSaveDialog(QObject* owner) : QObject(owner) {}

// Turns a "description|patterns|..." string into Qt's filter list: "All|*.*" gives "All (*.*)". An
// empty string, or a last description without patterns, adds no entry.
QStringList nameFiltersFor(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i);
        const QString patterns = QString(parts.at(i + 1)).replace(u';', u' ');
        // Qt reads the patterns from the last parentheses; a description that
        // already ends with them is shown as it is.
        const QString tail = QStringLiteral("(%1)").arg(patterns);
        filters << (description.endsWith(tail) ? description : QStringLiteral("%1 %2").arg(description, tail));
    }
    return filters;
}

void TSaveDialog::configure(QFileDialog& dialog) const
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog does not ask about an existing file; choosing one is accepted like any other
    // name.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setSizeGripEnabled(true);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (!Title.isEmpty())
        dialog.setWindowTitle(Title);
    // A relative InitialDir is resolved against the current directory; an absolute one is used
    // unchanged.
    dialog.setDirectory(QDir::current().absoluteFilePath(InitialDir));
    const QStringList filters = nameFiltersFor(Filter);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.first());
    dialog.setDefaultSuffix(DefaultExt);
    dialog.selectFile(FileName);
}

bool TSaveDialog::Execute()
{
    // An installed hook replaces the whole dialog, and its answer is returned as it is. It
    // receives this object, so it can read the settings.
    if (executeHook)
        return executeHook(*this);

    QFileDialog dialog(nullptr, Title);
    configure(dialog);

    // On the monitor of the active window: centred across, a third of the spare height above.
    const QWidget* active = QApplication::activeWindow();
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // The size must be settled before it is used for the position. A 600x400 dialog on a
        // 1920x1080 area at the origin goes to (660, 226).
        dialog.adjustSize();
        const QRect area = screen->availableGeometry();
        dialog.move(area.x() + (area.width() - dialog.width()) / 2, area.y() + (area.height() - dialog.height()) / 3);
    }

    keepAboveMainWindow(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return false;
    // Written only on acceptance, so after a cancel FileName still holds the earlier name. The
    // next call then offers the chosen one.
    FileName = chosen.first();
    return true;
}
