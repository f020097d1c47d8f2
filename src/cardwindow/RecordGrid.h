#pragma once

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include <functional>

// The list view's grid. A key that opens a cell editor is seen by the editor;
// every other key press the grid gets is handed to keyOutsideEditor after the
// grid has dealt with it, so the card window sees every key typed in the grid
// exactly once.
class RecordGrid : public QTableView
{
public:
    using QTableView::QTableView;

    std::function<void(const QKeyEvent *)> keyOutsideEditor;

    // What an open cell editor holds goes into the store and the editor
    // closes, as when the cell is left; a command that is not given the
    // focus (a tool bar button, a menu) would otherwise work without it.
    void commitEditor()
    {
        if (state() != EditingState)
            return;
        // The only widgets the grid puts on its viewport are cell editors;
        // a closed one is hidden until it is deleted.
        const auto children = viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *editor : children) {
            if (editor->isVisible()) {
                commitData(editor);
                closeEditor(editor, QAbstractItemDelegate::NoHint);
            }
        }
    }

    // The cell editor open now, or null.
    QLineEdit *openEditor() const
    {
        if (state() != EditingState)
            return nullptr;
        const auto children = viewport()->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly);
        for (QLineEdit *editor : children) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        QTableView::keyPressEvent(event);
        if (state() != EditingState && keyOutsideEditor)
            keyOutsideEditor(event);
    }
};
