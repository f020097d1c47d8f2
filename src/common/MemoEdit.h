#pragma once

#include <QPlainTextEdit>

// The program's multi-line text box. It takes only text from the clipboard
// or a drop: Qt 6.4 crashes when it is handed data with no format at all (an
// empty clipboard after a login), and a memo has no use for anything else.
class MemoEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MemoEdit(QWidget *parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};
