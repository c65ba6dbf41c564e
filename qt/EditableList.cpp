// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditableList.h"

#include "ui/TypeAhead.h"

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
    return isTypedText(event->text().toStdU16String());
}

// The arrow keys that move the selection with the list closed, as Qt's own
// combo box reads them (Alt+Down opens the list, Ctrl with an arrow is the
// edit field's).
int selectionStep(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return 0;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        return -1;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        return 1;
    default:
        return 0;
    }
}

}

EditableList::EditableList(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Completion is the shared rule's; Qt's completer would answer differently.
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
        if (!editingHere_)
            apply(editedText(field()));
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
    if (const int step = selectionStep(event)) {
        apply(stepSelection(items(), field(), step));
        event->accept();
        return;
    }
    // The rest is the edit field's, or opens the list.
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
    if (event->key() == Qt::Key_Backspace && (event->modifiers() & Qt::ControlModifier)) {
        // Ctrl+Backspace removes the word before the caret, as the edit
        // field's own key; what it leaves is an edited text.
        editingHere_ = true;
        QComboBox::keyPressEvent(event);
        editingHere_ = false;
        apply(editedText(field()));
    } else if (event->key() == Qt::Key_Backspace) {
        apply(pressBackspace(field()));
    } else if (isTypedCharacter(event)) {
        apply(typeText(items(), field(), event->text().toStdU16String()));
    } else {
        return false;
    }
    event->accept();
    return true;
}

std::vector<std::u16string> EditableList::items() const
{
    std::vector<std::u16string> texts;
    for (int i = 0; i < count(); ++i)
        texts.push_back(itemText(i).toStdU16String());
    return texts;
}

ListField EditableList::field() const
{
    const QLineEdit* edit = lineEdit();
    const Highlight now = highlight();
    return {edit->text().toStdU16String(), now.length > 0 ? now.start : now.cursor, now.length, now.cursor,
            currentIndex()};
}

// The field as the rule leaves it: the selection (Qt empties the edit field
// for no item and fills it with the item's text otherwise), then the text, its
// caret and its highlight.
void EditableList::apply(const ListStep& step)
{
    const ListField& field = step.field;
    QLineEdit* edit = lineEdit();
    editingHere_ = true;
    if (field.itemIndex != currentIndex())
        setCurrentIndex(field.itemIndex);
    const QString text = QString::fromStdU16String(field.text);
    if (edit->text() != text)
        edit->setText(text);
    restore({field.caret, field.selectionStart, field.selectionLength});
    editingHere_ = false;
    if (step.changed)
        raiseChange();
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
