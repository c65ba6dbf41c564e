// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditableList.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool isTypedCharacter(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7F;
}

}

EditableList::EditableList(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Completion is done here, by the rule above; Qt's completer would answer differently.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);

    // Qt looks the edit text up among the items (case-sensitively) when the
    // edit field finishes, that is whenever the list loses the focus, and
    // selects and activates a match; leaving the list changes nothing here.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    // Keys typed while the list is open come here instead of moving the open
    // list's highlight on their own.
    view()->installEventFilter(this);

    // A choice in the open list (or a turn of the wheel) arrives as activated.
    connect(this, &QComboBox::activated, this, [this] { raiseChange(); });
    // Edits that do not pass through keyPressEvent: Delete, cut, paste.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (editingHere_)
            return;
        unselect();
        raiseChange();
    });
}

void EditableList::selectQuietly(int index)
{
    setCurrentIndex(index);
}

void EditableList::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    lineEdit()->selectAll();
}

void EditableList::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        return;
    }
    if (typeInto(event))
        return;
    // Arrows move the selection and raise activated; the rest is the edit field's.
    QComboBox::keyPressEvent(event);
}

// Opening the list leaves the edit field's highlight as it was (Qt clears it),
// so typing into the open list starts from the same text as with it closed.
void EditableList::showPopup()
{
    const Highlight kept = highlight();
    QComboBox::showPopup();
    restore(kept);
}

bool EditableList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view() || event->type() != QEvent::KeyPress)
        return QComboBox::eventFilter(watched, event);
    if (!typeInto(static_cast<QKeyEvent*>(event)))
        return false;
    // The open list shows the selected item highlighted, or none.
    if (currentIndex() >= 0)
        view()->setCurrentIndex(model()->index(currentIndex(), modelColumn(), rootModelIndex()));
    else
        view()->selectionModel()->clear();
    return true;
}

// Backspace and typed characters, handled alike with the list open or closed.
bool EditableList::typeInto(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace) {
        editThroughQt(event);
        unselect();
        raiseChange();
        return true;
    }
    if (!isTypedCharacter(event))
        return false;
    if (complete(event->text())) {
        event->accept();
        return true;
    }
    editThroughQt(event);
    unselect();
    raiseChange();
    return true;
}

bool EditableList::complete(const QString& typed)
{
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const QString wanted = (edit->hasSelectedText() ? text.left(edit->selectionStart()) : text) + typed;
    for (int i = 0; i < count(); ++i) {
        const QString item = itemText(i);
        if (!item.startsWith(wanted, Qt::CaseInsensitive))
            continue;
        const bool moved = i != currentIndex();
        setCurrentIndex(i);
        const QString completed = wanted + item.mid(wanted.size());
        edit->setText(completed);
        edit->setSelection(wanted.size(), completed.size() - wanted.size());
        if (moved)
            raiseChange();
        return true;
    }
    return false;
}

void EditableList::editThroughQt(QKeyEvent* event)
{
    editingHere_ = true;
    QComboBox::keyPressEvent(event);
    editingHere_ = false;
}

// No item is selected, and the edit field keeps its text, caret and highlight.
void EditableList::unselect()
{
    if (currentIndex() == -1)
        return;
    const QString text = lineEdit()->text();
    const Highlight kept = highlight();
    setCurrentIndex(-1);  // empties the edit field
    lineEdit()->setText(text);
    restore(kept);
}

EditableList::Highlight EditableList::highlight() const
{
    const QLineEdit* edit = lineEdit();
    return {edit->cursorPosition(), edit->selectionStart(), int(edit->selectedText().size())};
}

void EditableList::restore(const Highlight& kept)
{
    QLineEdit* edit = lineEdit();
    if (kept.length == 0)
        edit->setCursorPosition(kept.cursor);
    else if (kept.cursor == kept.start)
        edit->setSelection(kept.start + kept.length, -kept.length);
    else
        edit->setSelection(kept.start, kept.length);
}

void EditableList::raiseChange()
{
    emit changed();
}
