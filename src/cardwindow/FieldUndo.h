#pragma once

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

// The undo and redo keys in a text box of the card page or a cell editor
// of the list view. While the box has typing of its own to take back (or to
// make again), it answers the key itself; otherwise the key goes on to the
// menu's "Annuler" or "Rétablir".
namespace FieldUndo {

inline bool isUndoKey(QKeyCombination key)
{
    return QKeySequence(key) == QKeySequence(Qt::CTRL | Qt::Key_Z);
}

inline bool isRedoKey(QKeyCombination key)
{
    const QKeySequence typed(key);
    return typed == QKeySequence(Qt::CTRL | Qt::Key_Y)
        || typed == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

// The box takes the key for itself.
inline bool keepsKey(const QLineEdit *edit, QKeyCombination key)
{
    return !edit->isReadOnly()
        && ((isUndoKey(key) && edit->isUndoAvailable())
            || (isRedoKey(key) && edit->isRedoAvailable()));
}

// Undoes or redoes the box's own typing for a key it keeps; true when done.
// Done here rather than by the box, whose own redo key depends on the
// desktop.
inline bool handle(QLineEdit *edit, const QKeyEvent *event)
{
    const QKeyCombination key = event->keyCombination();
    if (!keepsKey(edit, key))
        return false;
    if (isUndoKey(key))
        edit->undo();
    else
        edit->redo();
    return true;
}

} // namespace FieldUndo
