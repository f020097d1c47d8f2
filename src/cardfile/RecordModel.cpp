/*
 * Presents a RecordStore as a Qt table model whose headers are the store's first row and column,
 * so every index is shifted by one on its way to the store. Reads decode the store's Windows-1252
 * bytes in place. An edit in place is bracketed by cellAboutToBeEdited and cellEdited, so a
 * listener sees the cell both before and after the change. Changes made straight to the store
 * reach the views through cellChanged and currentMoved, or through beginChange and endChange.
 */
#include "RecordModel.h"

#include "common/Win1252.h"

namespace {

// A cell's text for the view, read in place.
QString cellText(const RecordStore &store, int col, int row)
{
    const QByteArrayView bytes = store.cellView(col, row);
    // fromRawData wraps the store's bytes without copying them, and the wrapper is used only
    // within this expression.
    return Win1252::toUnicode(QByteArray::fromRawData(bytes.data(), bytes.size()));
}

} // namespace

RecordModel::RecordModel(RecordStore *store, QObject *parent)
    : QAbstractTableModel(parent), m_store(store)
{
}

int RecordModel::rowCount(const QModelIndex &parent) const
{
    // Minus one for the header row: a store of 11 rows shows 10 records, and a store of 1 row
    // shows none.
    return parent.isValid() ? 0 : m_store->rowCount() - 1;
}

int RecordModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_store->colCount() - 1;
}

QVariant RecordModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    return cellText(*m_store, storeCol(index), storeRow(index));
}

bool RecordModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole)
        return false;
    const int col = storeCol(index);
    const int row = storeRow(index);
    const QByteArray bytes = Win1252::fromUnicode(value.toString());
    // Leaving an editor unchanged is no edit.
    if (m_store->cellView(col, row) == bytes)
        return true;
    // Emitted before setCell, so a listener still reads the old value.
    emit cellAboutToBeEdited(col, row);
    m_store->setCell(col, row, bytes);
    emit dataChanged(index, index, { Qt::DisplayRole, Qt::EditRole });
    emit cellEdited(col, row);
    return true;
}

QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return cellText(*m_store, section + 1, 0);
    return cellText(*m_store, 0, section + 1);
}

Qt::ItemFlags RecordModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void RecordModel::cellChanged(int col, int row)
{
    if (row == 0 && col > 0) {
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (col == 0 && row > 0) {
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    } else if (row > 0 && col > 0 && col < m_store->colCount()) {
        const QModelIndex i = index(row - 1, col - 1);
        emit dataChanged(i, i, { Qt::DisplayRole, Qt::EditRole });
    }
}

void RecordModel::currentMoved()
{
    emit currentCellMoved(m_store->col(), m_store->row());
}
