#include "RecordStore.h"

#include <algorithm>
#include <utility>

namespace {

// Every record number's decimal text, "0" to "16383", one after the other,
// each followed by a NUL.
struct NumberTable
{
    QByteArray text;
    int start[RecordStore::RowCount + 1];

    NumberTable()
    {
        for (int r = 0; r < RecordStore::RowCount; ++r) {
            start[r] = int(text.size());
            text += QByteArray::number(r);
            text += '\0';
        }
        start[RecordStore::RowCount] = int(text.size());
    }
};

const NumberTable &numberTable()
{
    static const NumberTable table;
    return table;
}

} // namespace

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
    if (col >= int(r.size()))
        return QByteArray();
    const QByteArray &value = r[size_t(col)];
    // A value pointing into kept bytes must not outlive them.
    if (m_kept.contains(value))
        return QByteArray(value.constData(), value.size());
    return value;
}

QByteArray *RecordStore::cellSlot(int col, int row)
{
    if (row >= int(m_rows.size()))
        m_rows.resize(size_t(row) + 1);
    Row &r = m_rows[size_t(row)];
    if (col >= int(r.size())) {
        if (r.empty())
            r.reserve(size_t(std::max(col + 1, m_rowReserve)));
        // Cells mostly come column after column.
        if (col == int(r.size()))
            return &r.emplace_back();
        r.resize(size_t(col) + 1);
    }
    return &r[size_t(col)];
}

void RecordStore::setCell(int col, int row, const QByteArray &value)
{
    if (row < 0 || row >= RowCount || col < 0)
        return;
    // An empty value where no cell is held allocates nothing.
    if (value.isEmpty() && (row >= int(m_rows.size()) || col >= int(m_rows[size_t(row)].size())))
        return;
    QByteArray &slot = *cellSlot(col, row);
    const bool dropped = m_kept.drop(slot);
    slot = value;
    m_kept.count(slot);
    if (dropped)
        trimKept();
}

void RecordStore::setKeptCells(int row, const std::vector<KeptCell> &cells, bool wholeRow)
{
    if (row < 0 || row >= RowCount)
        return;
    int last = -1;
    for (const KeptCell &c : cells) {
        if (c.col < 0)
            return;
        last = std::max(last, c.col);
    }
    const bool cleared = wholeRow && row < int(m_rows.size());
    if (cleared) {
        // The row's storage serves again.
        Row &r = m_rows[size_t(row)];
        m_kept.drop(r);
        r.clear();
    }
    if (last < 0)
        return;
    // One slot for every column up to the last, made at once.
    cellSlot(last, row);
    Row &r = m_rows[size_t(row)];
    for (const KeptCell &c : cells) {
        QByteArray &slot = r[size_t(c.col)];
        if (!cleared)
            m_kept.drop(slot);
        // A row's cells mostly lie in the bytes kept last.
        slot = m_kept.recentValue(c.value);
        if (slot.isNull()) {
            slot = m_kept.valueOf(c.value);
            m_kept.count(slot);
        }
    }
}

const QByteArray &RecordStore::keep(QByteArray bytes)
{
    return m_kept.keep(std::move(bytes));
}

void RecordStore::trimKept()
{
    m_kept.trim(m_rows);
}

QByteArray RecordStore::recordNumber(int row)
{
    if (row < 0 || row >= RowCount)
        return QByteArray::number(row);
    const NumberTable &t = numberTable();
    // The table lives until the program ends, so the value may point into it.
    return QByteArray::fromRawData(
        t.text.constData() + t.start[row], t.start[row + 1] - t.start[row] - 1);
}

bool RecordStore::isRowEmpty(int row, int firstCol, int lastCol) const
{
    for (int c = firstCol; c <= lastCol; ++c) {
        if (!cellView(c, row).isEmpty())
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
    // The cells go before the bytes they may point into.
    std::vector<Row>().swap(m_rows);
    m_kept.clear();
}

void RecordStore::clearRow(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    const bool dropped = m_kept.drop(m_rows[size_t(row)]);
    Row().swap(m_rows[size_t(row)]);
    if (dropped)
        trimKept();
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
    const bool dropped = m_kept.drop(m_rows[size_t(to)]);
    m_rows[size_t(to)] = m_rows[size_t(from)];
    for (const QByteArray &value : m_rows[size_t(to)])
        m_kept.count(value);
    if (dropped)
        trimKept();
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

void RecordStore::removeRow(int row, int lastRow)
{
    lastRow = std::min(lastRow, RowCount - 1);
    if (row < 0 || row > lastRow || row >= int(m_rows.size()))
        return;
    // Rows from the end of the held ones on are empty already.
    const int last = std::min(lastRow, int(m_rows.size()) - 1);
    const bool dropped = m_kept.drop(m_rows[size_t(row)]);
    const auto first = m_rows.begin() + row;
    std::move(first + 1, m_rows.begin() + last + 1, first);
    Row().swap(m_rows[size_t(last)]);
    if (dropped)
        trimKept();
}

size_t RecordStore::heapBytes() const
{
    constexpr size_t kBlockOverhead = KeptBytes::kBlockOverhead;
    size_t bytes
        = m_rows.capacity() * sizeof(Row) + m_widths.capacity() * sizeof(int) + m_kept.heapBytes();
    for (const Row &r : m_rows) {
        if (r.capacity() > 0)
            bytes += r.capacity() * sizeof(QByteArray) + kBlockOverhead;
        // Cells pointing into kept bytes or the number table have no
        // capacity of their own.
        for (const QByteArray &v : r) {
            if (v.capacity() > 0)
                bytes += size_t(v.capacity()) + kBlockOverhead;
        }
    }
    return bytes;
}
