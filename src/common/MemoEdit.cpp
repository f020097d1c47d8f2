#include "MemoEdit.h"

#include <QMimeData>

MemoEdit::MemoEdit(QWidget *parent) : QPlainTextEdit(parent) { }

bool MemoEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void MemoEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    // Plain text only, whatever richer formats come with it.
    insertPlainText(source->text());
    ensureCursorVisible();
}
