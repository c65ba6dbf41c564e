// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SaveDialog.h"

#include "qt/platform/ModalWindows.h"
#include "ToolkitWindows.h"
#include "ui/SaveName.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>

namespace {

// Qt's own provider guesses a listed file's type from its content, on the
// thread that runs the dialog, so a file whose read never ends (/proc/kmsg)
// would freeze the program. This one goes by the name alone.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::icon(info);
        const QIcon themed = QIcon::fromTheme(mimeTypeByName(info).iconName());
        return themed.isNull() ? icon(File) : themed;
    }

    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType mimeType = mimeTypeByName(info);
        return mimeType.comment().isEmpty() ? mimeType.name() : mimeType.comment();
    }

private:
    QMimeType mimeTypeByName(const QFileInfo& info) const
    {
        return mimeTypes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    }

    QMimeDatabase mimeTypes_;
};

// Qt's dialog decides whether a typed name is a folder, and so whether it
// gets the default extension, against the process's working folder. Here Qt
// is given no default extension, so that it reads every name against the
// folder it shows, and the extension is added when the name is confirmed.
class SaveFileDialog : public QFileDialog {
public:
    // The icon provider must outlive the dialog, whose file system model asks
    // it from a thread of its own until the dialog is gone.
    SaveFileDialog(const TSaveDialog& settings, QAbstractFileIconProvider& icons)
        : defaultExtension_(settings.DefaultExt)
    {
        setIconProvider(&icons);
        setOption(DontUseNativeDialog);
        setOption(DontConfirmOverwrite, !settings.overwritePrompt);
        setOption(DontUseCustomDirectoryIcons);
        setAcceptMode(AcceptSave);
        setFileMode(AnyFile);
        setSizeGripEnabled(settings.enableSizing);
        setWindowModality(Qt::ApplicationModal);
        if (!settings.Title.isEmpty())
            setWindowTitle(settings.Title);
        setDirectory(QDir::current().absoluteFilePath(settings.InitialDir));
        const QStringList filters = nameFiltersFor(settings.Filter);
        setNameFilters(filters);
        if (settings.FilterIndex >= 1 && settings.FilterIndex <= filters.size())
            selectNameFilter(filters.at(settings.FilterIndex - 1));
        else if (!filters.isEmpty())
            selectNameFilter(filters.first());
        selectFile(settings.FileName);
    }

    // The path confirmed, once the dialog is accepted.
    QString chosen() const { return chosen_; }

    void accept() override
    {
        QLineEdit* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (nameBox) {
            const QString typedText = nameBox->text();
            const TypedName typed = readTypedName(typedText.toStdString());
            switch (typed.use) {
            case TypedNameUse::Refused:
                if (!typedText.isEmpty())
                    return;
                break;
            case TypedNameUse::Pattern:
                showMatching(QString::fromStdString(typed.name));
                return;
            case TypedNameUse::Name:
                if (const QString name = QString::fromStdString(typed.name); name != typedText)
                    nameBox->setText(name);
                break;
            }
        }
        const QStringList files = selectedFiles();
        if (files.size() != 1) {
            QFileDialog::accept();
            return;
        }
        QString path = files.first();
        // A folder is opened; Qt does that, and knows "..".
        if (QFileInfo(path).isDir()) {
            QFileDialog::accept();
            clearName(nameBox);
            return;
        }
        // A name that ends in a separator names a folder, never a file.
        if (path.endsWith(u'/')) {
            QMessageBox::warning(this, windowTitle(),
                                 QFileDialog::tr("%1\nDirectory not found.\nPlease verify the "
                                                 "correct directory name was given.")
                                     .arg(QDir::toNativeSeparators(path)));
            return;
        }
        if (!defaultExtension_.isEmpty() && !QFileInfo(path).fileName().contains(u'.'))
            path += u'.' + defaultExtension_;
        if (QFileInfo(path).isDir()) {
            setDirectory(path);
            clearName(nameBox);
            return;
        }
        chosen_ = path;
        QDialog::accept();
    }

private:
    // Once the typed name has opened a folder, the name box is empty for the
    // name to be given there, as a standard dialog has it, and the completion
    // list the typing opened is closed: Qt leaves it open over the dialog,
    // where the first Escape would only close it.
    static void clearName(QLineEdit* nameBox)
    {
        if (!nameBox)
            return;
        nameBox->clear();
        if (const QCompleter* completer = nameBox->completer(); completer && completer->popup())
            completer->popup()->hide();
    }

    // A pattern confirmed in the name box: the list shows the names that match
    // it (and the folders), in the folder its path names, until the file type
    // is chosen again. The name box keeps the pattern.
    void showMatching(const QString& pattern)
    {
        const qsizetype separator = pattern.lastIndexOf(u'/');
        if (separator >= 0) {
            const QFileInfo folder(QDir(directory()).absoluteFilePath(pattern.left(separator + 1)));
            if (folder.isDir())
                setDirectory(folder.absoluteFilePath());
        }
        if (auto* names = findChild<QFileSystemModel*>())
            names->setNameFilters({pattern.mid(separator + 1)});
    }

    QString defaultExtension_;
    QString chosen_;
};

}

TSaveDialog::TSaveDialog(QObject* owner) : QObject(owner) {}

void TSaveDialog::apply(const SaveDialogSettings& settings)
{
    FileName = QString::fromStdString(settings.FileName);
    InitialDir = QString::fromStdString(settings.InitialDir);
    Filter = QString::fromStdString(settings.Filter);
    DefaultExt = QString::fromStdString(settings.DefaultExt);
    Title = QString::fromStdString(settings.Title);
    FilterIndex = settings.FilterIndex;
    overwritePrompt = settings.overwritePrompt;
    enableSizing = settings.enableSizing;
}

QStringList nameFiltersFor(const QString& filter)
{
    QStringList filters;
    for (const FileType& type : fileTypes(filter.toStdString())) {
        const QString description = QString::fromStdString(type.description);
        const QString patterns = QString::fromStdString(type.patterns).replace(u';', u' ');
        // Qt reads the patterns from the last parentheses; a description that
        // already ends with them is shown as it is.
        const QString tail = QStringLiteral("(%1)").arg(patterns);
        filters << (description.endsWith(tail) ? description : QStringLiteral("%1 %2").arg(description, tail));
    }
    return filters;
}

bool TSaveDialog::Execute()
{
    if (executeHook)
        return executeHook(*this);

    NameOnlyIconProvider icons;
    SaveFileDialog dialog(*this, icons);
    sizeAtDensity(dialog);
    placeOnActiveMonitor(dialog, SaveDialogPlacement);
    keepAboveMainWindow(dialog);
    keepKeyboard(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty())
        return false;
    FileName = dialog.chosen();
    return true;
}
