#pragma once

#include "RecordStore.h"

#include <QAbstractTableModel>

// Shows a RecordStore in a QTableView: the store's row 0 and column 0 are the
// view's headers, so model row i is store row i + 1 and model column j is store
// column j + 1.
class RecordModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RecordModel(RecordStore *store, QObject *parent = nullptr);

    RecordStore *store() const { return m_store; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Wrap a change of many cells or of the column count. Changes inside
    // changes make one reset, when the outermost ends.
    void beginChange()
    {
        if (m_changeDepth++ == 0)
            beginResetModel();
    }
    void endChange()
    {
        if (--m_changeDepth == 0)
            endResetModel();
    }
    // One cell changed behind the model's back.
    void cellChanged(int col, int row);
    // The store's current cell was moved by code.
    void currentMoved();

    static int storeRow(const QModelIndex &index) { return index.row() + 1; }
    static int storeCol(const QModelIndex &index) { return index.column() + 1; }

signals:
    // A cell is about to be edited in place by the user.
    void cellAboutToBeEdited(int col, int row);
    // A cell was edited in place by the user and its value changed.
    void cellEdited(int col, int row);
    // The store's current cell moved; the view follows.
    void currentCellMoved(int col, int row);

private:
    RecordStore *m_store;
    int m_changeDepth = 0;
};
