#pragma once

#include <QKeyEvent>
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

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        QTableView::keyPressEvent(event);
        if (state() != EditingState && keyOutsideEditor)
            keyOutsideEditor(event);
    }
};
