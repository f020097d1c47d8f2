#include "RecordStore.h"

#include <algorithm>
#include <cstring>
#include <functional>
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

// A heap block's bookkeeping beside its bytes (header, NUL, allocator).
constexpr size_t kBlockOverhead = 32;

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
    if (isKept(value))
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
    const bool dropped = dropKept(slot);
    slot = value;
    countKept(slot);
    if (dropped)
        trimKept();
}

namespace {

bool liesIn(const QByteArray &kept, QByteArrayView value)
{
    const std::less<const char *> before;
    return !before(value.data(), kept.constData())
        && !before(kept.constData() + kept.size(), value.data() + value.size());
}

} // namespace

QByteArray RecordStore::keptValue(QByteArrayView value) const
{
    if (value.isEmpty())
        return QByteArray();
    const bool kept = std::any_of(
        m_kept.begin(), m_kept.end(), [&](const KeptBlock &k) { return liesIn(k.bytes, value); });
    return kept ? QByteArray::fromRawData(value.data(), value.size()) : value.toByteArray();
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
        dropKept(r);
        r.clear();
    }
    if (last < 0)
        return;
    // One slot for every column up to the last, made at once.
    cellSlot(last, row);
    Row &r = m_rows[size_t(row)];
    // A row's cells mostly lie in the bytes kept last.
    KeptBlock *recent = m_kept.empty() ? nullptr : &m_kept.back();
    for (const KeptCell &c : cells) {
        QByteArray &slot = r[size_t(c.col)];
        if (!cleared)
            dropKept(slot);
        if (recent && !c.value.isEmpty() && liesIn(recent->bytes, c.value)) {
            slot = QByteArray::fromRawData(c.value.data(), c.value.size());
            recent->used += c.value.size();
        } else {
            slot = keptValue(c.value);
            countKept(slot);
        }
    }
}

const QByteArray &RecordStore::keep(QByteArray bytes)
{
    m_kept.push_back({ std::move(bytes), 0 });
    return m_kept.back().bytes;
}

const RecordStore::KeptBlock *RecordStore::blockOf(const QByteArray &value) const
{
    if (!mayBeKept(value))
        return nullptr;
    const std::less<const char *> before;
    for (auto k = m_kept.rbegin(); k != m_kept.rend(); ++k) {
        const char *begin = k->bytes.constData();
        if (!before(value.constData(), begin) && before(value.constData(), begin + k->bytes.size()))
            return &*k;
    }
    return nullptr;
}

RecordStore::KeptBlock *RecordStore::blockOf(const QByteArray &value)
{
    return const_cast<KeptBlock *>(std::as_const(*this).blockOf(value));
}

void RecordStore::countKeptBytes(const QByteArray &value)
{
    if (KeptBlock *block = blockOf(value))
        block->used += value.size();
}

bool RecordStore::dropKeptBytes(const QByteArray &value)
{
    KeptBlock *block = blockOf(value);
    if (!block)
        return false;
    block->used -= value.size();
    return true;
}

bool RecordStore::dropKept(const Row &row)
{
    if (m_kept.empty())
        return false;
    bool dropped = false;
    // A row's values mostly lie in one block: it is tried first.
    KeptBlock *last = nullptr;
    const std::less<const char *> before;
    for (const QByteArray &value : row) {
        if (!mayBeKept(value))
            continue;
        if (!last || before(value.constData(), last->bytes.constData())
            || !before(value.constData(), last->bytes.constData() + last->bytes.size()))
            last = blockOf(value);
        if (last) {
            last->used -= value.size();
            dropped = true;
        }
    }
    return dropped;
}

void RecordStore::trimKept()
{
    m_kept.erase(std::remove_if(
                     m_kept.begin(), m_kept.end(), [](const KeptBlock &k) { return k.used == 0; }),
        m_kept.end());
    qsizetype total = 0;
    qsizetype used = 0;
    for (const KeptBlock &k : m_kept) {
        total += k.bytes.size();
        used += k.used;
    }
    if (total - used > std::max(used, kTrimFloor))
        gatherKept(used);
}

void RecordStore::gatherKept(qsizetype used)
{
    QByteArray gathered(used, Qt::Uninitialized);
    char *out = gathered.data();
    for (Row &r : m_rows) {
        for (QByteArray &value : r) {
            if (!isKept(value))
                continue;
            const qsizetype n = value.size();
            std::memcpy(out, value.constData(), size_t(n));
            value = QByteArray::fromRawData(out, n);
            out += n;
        }
    }
    m_kept.clear();
    m_kept.push_back({ std::move(gathered), used });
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
    std::vector<KeptBlock>().swap(m_kept);
}

void RecordStore::clearRow(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    const bool dropped = dropKept(m_rows[size_t(row)]);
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
    const bool dropped = dropKept(m_rows[size_t(to)]);
    m_rows[size_t(to)] = m_rows[size_t(from)];
    for (const QByteArray &value : m_rows[size_t(to)])
        countKept(value);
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
    const bool dropped = dropKept(m_rows[size_t(row)]);
    const auto first = m_rows.begin() + row;
    std::move(first + 1, m_rows.begin() + last + 1, first);
    Row().swap(m_rows[size_t(last)]);
    if (dropped)
        trimKept();
}

size_t RecordStore::heapBytes() const
{
    size_t bytes = m_rows.capacity() * sizeof(Row) + m_widths.capacity() * sizeof(int)
        + m_kept.capacity() * sizeof(KeptBlock);
    for (const KeptBlock &kept : m_kept)
        bytes += size_t(kept.bytes.capacity()) + kBlockOverhead;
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
