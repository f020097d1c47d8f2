#include "RecordStore.h"

#include <algorithm>

RecordStore::RecordStore()
{
    m_widths.assign(InitialColCount, DefaultColWidth);
    m_widths[0] = FixedColWidth;
}

void RecordStore::setColCount(int count)
{
    count = std::max(1, count);
    m_colCount = count;
    if (int(m_widths.size()) < count)
        m_widths.resize(size_t(count), DefaultColWidth);
    m_col = std::clamp(m_col, 1, std::max(1, count - 1));
}

QByteArray RecordStore::cell(int col, int row) const
{
    if (row < 0 || row >= int(m_rows.size()) || col < 0)
        return QByteArray();
    const Row &r = m_rows[size_t(row)];
    return col < int(r.size()) ? r[size_t(col)] : QByteArray();
}

void RecordStore::setCell(int col, int row, const QByteArray &value)
{
    if (row < 0 || row >= RowCount || col < 0)
        return;
    if (row >= int(m_rows.size())) {
        if (value.isEmpty())
            return;
        m_rows.resize(size_t(row) + 1);
    }
    Row &r = m_rows[size_t(row)];
    if (col >= int(r.size())) {
        if (value.isEmpty())
            return;
        r.resize(size_t(col) + 1);
    }
    r[size_t(col)] = value;
}

bool RecordStore::isRowEmpty(int row, int firstCol, int lastCol) const
{
    for (int c = firstCol; c <= lastCol; ++c) {
        if (!cell(c, row).isEmpty())
            return false;
    }
    return true;
}

int RecordStore::colWidth(int col) const
{
    if (col < 0 || col >= int(m_widths.size()))
        return DefaultColWidth;
    return m_widths[size_t(col)];
}

void RecordStore::setColWidth(int col, int width)
{
    if (col < 0 || col >= 256)
        return;
    if (col >= int(m_widths.size()))
        m_widths.resize(size_t(col) + 1, DefaultColWidth);
    m_widths[size_t(col)] = std::max(0, width);
}

void RecordStore::setRow(int row)
{
    m_row = std::clamp(row, 1, RowCount - 1);
}

void RecordStore::setCol(int col)
{
    m_col = std::clamp(col, 1, std::max(1, m_colCount - 1));
}

void RecordStore::clear()
{
    std::vector<Row>().swap(m_rows);
}

void RecordStore::clearRow(int row)
{
    if (row >= 0 && row < int(m_rows.size()))
        Row().swap(m_rows[size_t(row)]);
}

void RecordStore::copyRow(int from, int to)
{
    if (from == to || to < 0 || to >= RowCount)
        return;
    if (from < 0 || from >= int(m_rows.size())) {
        clearRow(to);
        return;
    }
    if (to >= int(m_rows.size()))
        m_rows.resize(size_t(to) + 1);
    m_rows[size_t(to)] = m_rows[size_t(from)];
}

void RecordStore::swapRows(int a, int b)
{
    if (a == b || a < 0 || b < 0 || a >= RowCount || b >= RowCount)
        return;
    const int needed = std::max(a, b) + 1;
    if (needed > int(m_rows.size()))
        m_rows.resize(size_t(needed));
    m_rows[size_t(a)].swap(m_rows[size_t(b)]);
}

size_t RecordStore::heapBytes() const
{
    size_t bytes = m_rows.capacity() * sizeof(Row) + m_widths.capacity() * sizeof(int);
    for (const Row &r : m_rows) {
        bytes += r.capacity() * sizeof(QByteArray);
        for (const QByteArray &v : r)
            bytes += size_t(v.capacity());
    }
    return bytes;
}
