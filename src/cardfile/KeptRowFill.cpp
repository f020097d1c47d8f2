#include "RecordStore.h"

#include <cstring>

RecordStore::KeptRowFill::KeptRowFill(RecordStore &store, const QByteArray &kept)
    : m_store(store), m_base(kept.constData())
{
    if (!kept.isEmpty())
        m_block = store.m_kept.find(QByteArrayView(kept));
    m_cells.reserve(64);
}

void RecordStore::KeptRowFill::begin(int row, bool wholeRow)
{
    m_row = row;
    m_whole = wholeRow;
}

void RecordStore::KeptRowFill::setNumber()
{
    if (m_row <= 0 || m_row >= RowCount)
        return;
    if (m_cells.empty())
        m_cells.resize(1);
    m_cells[0] = numberCell(m_row);
    m_last = std::max(m_last, 0);
}

StoredCell RecordStore::KeptRowFill::numberCell(int row)
{
    const QByteArray number = recordNumber(row);
    return { quint32(number.constData() - numberText()), kNumber | quint32(number.size()) };
}

void RecordStore::KeptRowFill::end()
{
    const int row = std::exchange(m_row, -1);
    if (row < 0 || row >= RowCount || m_last < 0) {
        m_last = -1;
        return;
    }
    const int touched = std::exchange(m_last, -1);
    const auto value = [this](StoredCell c) {
        if (c.tag == 0)
            return QByteArrayView();
        if ((c.tag & kKindMask) == kNumber)
            return QByteArrayView(numberText() + c.at, c.tag & kSizeMask);
        return QByteArrayView(m_base + c.at, c.tag & kSizeMask);
    };
    Row *held = m_store.rowAt(row);
    if (m_block < 0 || (held && held->count > 0 && !m_whole)) {
        // Cells already there are merged, or the values lie in no kept
        // block: the general way.
        std::vector<KeptCell> cells;
        for (int c = 0; c <= touched; ++c) {
            if (m_cells[size_t(c)].at != 0 || m_cells[size_t(c)].tag != 0)
                cells.push_back({ c, value(m_cells[size_t(c)]) });
        }
        m_store.setKeptCells(row, cells, m_whole);
    } else {
        if (held && m_whole) {
            // The row's storage serves again.
            m_store.dropCells(*held);
            held->block = -1;
        }
        int last = touched;
        while (last >= 0 && m_cells[size_t(last)].tag == 0)
            --last;
        if (last >= 0) {
            Row &r = m_store.makeRow(row);
            m_store.makeRoom(r, quint32(last) + 1, true);
            qsizetype counted = 0;
            for (int c = 0; c <= last; ++c) {
                const StoredCell cell = m_cells[size_t(c)];
                if (cell.tag == 0) {
                    r.cells[c] = StoredCell();
                    continue;
                }
                r.cells[c] = cell;
                if ((cell.tag & kKindMask) == kKept)
                    counted += cell.tag & kSizeMask;
            }
            if (counted > 0) {
                r.block = qint16(m_block);
                m_store.countKept(r, counted);
            }
        } else if (held && held->count == 0 && held->cells) {
            m_store.freeCells(*held);
        }
    }
    std::fill(m_cells.begin(), m_cells.begin() + touched + 1, StoredCell());
}

StoredCell *RecordStore::KeptRowFill::start(int row, int cols)
{
    Q_ASSERT(m_block >= 0 && row > 0 && row < RowCount && cols > 0 && cols <= kMaxCols);
    Row &r = m_store.makeRow(row);
    if (r.count > 0)
        m_store.dropCells(r);
    r.block = -1;
    m_held = &r;
    // The row's own storage serves again when it is large enough; else the
    // cells go where the arena's next ones will be taken from, so that
    // taking them costs no copy; else, for a few rows only, to the side.
    if (r.capacity >= cols) {
        m_target = r.cells;
    } else if (m_store.m_arena.isOpen() && m_store.m_arena.chunkCount() < kMaxNumbers) {
        m_target = m_store.m_arena.tail(quint32(cols));
        m_inArena = true;
    } else {
        // All zero but while a row is filled.
        if (m_cells.size() < size_t(cols))
            m_cells.resize(size_t(cols));
        m_target = m_cells.data();
    }
    return m_target;
}

void RecordStore::KeptRowFill::finish(int last, qsizetype bytes)
{
    Row &r = *std::exchange(m_held, nullptr);
    StoredCell *const written = std::exchange(m_target, nullptr);
    const bool inArena = std::exchange(m_inArena, false);
    if (last < 0) {
        // Nothing was written; an empty row holds no cells.
        if (r.cells)
            m_store.freeCells(r);
        return;
    }
    const quint32 count = quint32(last) + 1;
    if (r.cells == written) {
        r.count = quint16(count);
    } else {
        // The old storage goes only once the new is taken: it may hold the
        // arena's last row, whose going would take the cells written too.
        Row old = r;
        if (inArena) {
            int chunk = -1;
            r.cells = m_store.m_arena.take(count, &chunk);
            Q_ASSERT(r.cells == written);
            r.chunk = qint16(chunk);
            r.count = r.capacity = quint16(count);
        } else {
            r.cells = nullptr;
            r.count = r.capacity = 0;
            r.chunk = -1;
            m_store.makeRoom(r, count, true);
            std::memcpy(static_cast<void *>(r.cells), written, count * sizeof(StoredCell));
            std::memset(static_cast<void *>(written), 0, count * sizeof(StoredCell));
        }
        if (old.cells)
            m_store.freeCells(old);
    }
    if (bytes > 0) {
        r.block = qint16(m_block);
        m_store.countKept(r, bytes);
    }
}
