/*
 * Packs the non-empty cells of a range of rows into one byte block, each cell as row, column and
 * length in variable-length numbers followed by its bytes, in row order. Reader walks the block
 * entry by entry. writeRows clears a row range and puts the cells back: a small pack's cells are
 * copied one by one, while a pack of kKeptFloor bytes or more is handed to the store, with each
 * row's cells pointing into it.
 */
#include "CellPack.h"

#include "RecordStore.h"

#include <algorithm>
#include <cstring>

namespace {

// Seven bits a byte, the high bit set on every byte but the last; at most
// five bytes.
char *putNumber(char *out, quint32 n)
{
    // 300 is written as 0xAC then 0x02: its low seven bits with the high bit set, then what is
    // left.
    while (n >= 0x80) {
        *out++ = char(n | 0x80);
        n >>= 7;
    }
    *out++ = char(n);
    return out;
}

int numberSize(quint32 n)
{
    int size = 1;
    for (; n >= 0x80; n >>= 7)
        ++size;
    return size;
}

quint32 takeNumber(const char *&p, const char *end)
{
    quint32 n = 0;
    // At most five bytes are read, at shifts 0 to 28, and never past end; a number cut short by
    // end keeps the bits read so far.
    for (int shift = 0; p < end && shift < 32; shift += 7) {
        const auto byte = quint8(*p++);
        n |= quint32(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
    }
    return n;
}

// Under this size a pack's cells are written one by one; above it the
// store keeps the pack and its rows point into it.
constexpr qsizetype kKeptFloor = 64 * 1024;

} // namespace

void CellPack::append(int row, int col, QByteArrayView value)
{
    // Three numbers of at most five bytes each.
    char head[15];
    char *end = putNumber(head, quint32(row));
    end = putNumber(end, quint32(col));
    end = putNumber(end, quint32(value.size()));
    // Grown by half again when full, and written in place: QByteArray's
    // own appends may grow the block by no more than they need.
    const qsizetype at = m_bytes.size();
    const qsizetype need = at + (end - head) + value.size();
    if (need > m_bytes.capacity())
        m_bytes.reserve(std::max(need, m_bytes.capacity() + m_bytes.capacity() / 2));
    m_bytes.resize(need);
    char *out = m_bytes.data() + at;
    std::memcpy(out, head, size_t(end - head));
    if (!value.isEmpty())
        std::memcpy(out + (end - head), value.data(), size_t(value.size()));
    ++m_cells;
}

CellPack CellPack::ofRows(const RecordStore &store, int first, int last)
{
    CellPack pack;
    last = std::min(last, RecordStore::RowCount - 1);
    // Sized once: growing a block of megabytes step by step costs more than
    // reading the cells twice.
    qsizetype size = 0;
    for (int r = store.nextUsedRow(first); r <= last; r = store.nextUsedRow(r + 1)) {
        const RecordStore::RowCells cells = store.rowCells(r);
        for (int c = 0; c < cells.count(); ++c) {
            const qsizetype n = cells[c].size();
            // Empty cells are left out of both passes, so the size counted matches the bytes
            // appended.
            if (n > 0)
                size
                    += numberSize(quint32(r)) + numberSize(quint32(c)) + numberSize(quint32(n)) + n;
        }
    }
    pack.m_bytes.reserve(size);
    for (int r = store.nextUsedRow(first); r <= last; r = store.nextUsedRow(r + 1)) {
        const RecordStore::RowCells cells = store.rowCells(r);
        for (int c = 0; c < cells.count(); ++c) {
            const QByteArrayView value = cells[c];
            if (!value.isEmpty())
                pack.append(r, c, value);
        }
    }
    pack.m_bytes.squeeze();
    return pack;
}

CellPack CellPack::current(const RecordStore &store, const CellPack &pack)
{
    CellPack now;
    now.m_bytes.reserve(pack.m_bytes.size());
    Reader cells(pack);
    while (cells.next())
        now.append(cells.row(), cells.col(), store.cellView(cells.col(), cells.row()));
    now.m_bytes.squeeze();
    return now;
}

void CellPack::dropRowsAfter(int last)
{
    Reader cells(*this);
    qsizetype kept = 0;
    qsizetype count = 0;
    // Relies on entries in row order, as ofRows writes them: it stops at the first cell past last,
    // and kept ends at the last byte of the last cell kept.
    while (cells.next() && cells.row() <= last) {
        kept = cells.offset() + cells.value().size();
        ++count;
    }
    m_bytes.truncate(kept);
    m_bytes.squeeze();
    m_cells = count;
}

void CellPack::writeCells(RecordStore &store) const
{
    Reader cells(*this);
    while (cells.next())
        store.setCell(cells.col(), cells.row(), cells.value().toByteArray());
}

void CellPack::writeRows(RecordStore &store, int first, int last) const
{
    store.clearRows(first, last);
    // Below kKeptFloor, each cell is copied into the store by setCell.
    if (m_bytes.size() < kKeptFloor) {
        writeCells(store);
        return;
    }
    const QByteArray &kept = store.keep(m_bytes);
    RecordStore::KeptRowFill fill(store, kept);
    // The Reader runs over the store's kept copy, so each value pointer lies in that copy rather
    // than in this pack's block.
    Reader cells(*this, kept.constData());
    int row = -1;
    while (cells.next()) {
        // A row's cells are contiguous, so a change of row closes the previous row's fill and
        // begins the next.
        if (cells.row() != row) {
            if (row >= 0)
                fill.end();
            row = cells.row();
            fill.begin(row, true);
        }
        fill.set(cells.col(), cells.value().data(), cells.value().size());
    }
    if (row >= 0)
        fill.end();
    store.trimKept();
}

CellPack::Reader::Reader(const CellPack &pack, const char *base)
    : m_base(base ? base : pack.m_bytes.constData()), m_end(m_base + pack.m_bytes.size()),
      m_p(m_base)
{
}

bool CellPack::Reader::next()
{
    if (m_p >= m_end)
        return false;
    m_row = int(takeNumber(m_p, m_end));
    m_col = int(takeNumber(m_p, m_end));
    // The length is clamped to the bytes left, so a damaged entry never reads past the block.
    const qsizetype size = std::min<qsizetype>(takeNumber(m_p, m_end), m_end - m_p);
    m_at = m_p - m_base;
    m_value = QByteArrayView(m_p, size);
    m_p += size;
    return true;
}
