#include "EditableList.h"

#include <QFocusEvent>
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
    if (key == Qt::Key_Backspace) {
        editThroughQt(event);
        unselect();
        raiseChange();
        return;
    }
    if (isTypedCharacter(event)) {
        if (complete(event->text())) {
            event->accept();
            return;
        }
        editThroughQt(event);
        unselect();
        raiseChange();
        return;
    }
    // Arrows move the selection and raise activated; the rest is the edit field's.
    QComboBox::keyPressEvent(event);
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
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const int start = edit->selectionStart();
    const int length = edit->selectedText().size();
    setCurrentIndex(-1);  // empties the edit field
    edit->setText(text);
    if (length == 0)
        edit->setCursorPosition(cursor);
    else if (cursor == start)
        edit->setSelection(start + length, -length);
    else
        edit->setSelection(start, length);
}

void EditableList::raiseChange()
{
    ++changesRaised_;
    emit changed();
}
