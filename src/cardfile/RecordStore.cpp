/*
 * A sparse grid of byte-string cells: pages of 32 rows made on first write, each row an array of
 * 8-byte cells whose tag picks where the value lies: the row's kept file block, the store's own
 * appended bytes, or a table of record numbers built once. Writes get slots through makeRow() and
 * makeRoom(), release a cell's byte tallies with dropCell() or dropCells(), and append new values
 * with ownCell(). When bytes were released, they call trimKept() once at the end. Rows move by
 * swapping whole Row structs, so removing or exchanging rows copies no cell; the pages must always
 * go before the arena their rows point into.
 */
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
    // start[r] is where number r's text begins and start[RowCount] is the end, so r's length is
    // start[r + 1] - start[r] - 1; for example "0".."9" take two bytes each, so start[10] = 20 and
    // start[11] = 23.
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

    // True when the value's bytes lie inside the table; std::less gives a total order even for
    // pointers into unrelated arrays, where a plain < does not.
    bool holds(QByteArrayView value) const
    {
        const std::less<const char *> before;
        return !before(value.data(), text.constData())
            && before(value.data() + value.size(), text.constData() + text.size());
    }
};

const NumberTable &numberTable()
{
    // A function-local static, built on first use and alive until the program ends, which is why
    // values may point into it.
    static const NumberTable table;
    return table;
}

} // namespace

RecordStore::Page::~Page()
{
    // Only arrays of their own are deleted here; rows with a chunk lie in the arena, which frees
    // them itself.
    for (Row &r : rows) {
        if (r.chunk < 0)
            delete[] r.cells;
    }
}

RecordStore::RecordStore()
{
    // Columns start with the default width; column 0, the record numbers, has a fixed narrower
    // one.
    m_widths.assign(InitialColCount, DefaultColWidth);
    m_widths[0] = FixedColWidth;
}

// The pages go before the arena their rows may point into.
RecordStore::~RecordStore()
{
    // Members are destroyed in reverse order of declaration, which would take m_arena down before
    // m_pages; clearing here puts the pages first.
    m_pages.clear();
}

RecordStore::RecordStore(RecordStore &&other) noexcept = default;

RecordStore::RecordStore(const RecordStore &other)
    : m_rowLimit(other.m_rowLimit), m_kept(other.m_kept), m_ownBytes(other.m_ownBytes),
      m_ownUsed(other.m_ownUsed), m_widths(other.m_widths), m_colCount(other.m_colCount),
      m_row(other.m_row), m_col(other.m_col)
{
    // Counts held columns, not capacity, so one arena reservation fits every row, and each copied
    // row gets exactly count slots.
    size_t cells = 0;
    for (const auto &page : other.m_pages) {
        if (page) {
            for (const Row &r : page->rows)
                cells += r.count;
        }
    }
    m_arena.reserve(cells);
    m_pages.resize(other.m_pages.size());
    for (size_t p = 0; p < m_pages.size(); ++p) {
        if (!other.m_pages[p])
            continue;
        m_pages[p] = std::make_unique<Page>();
        for (int i = 0; i < kPageRows; ++i) {
            const Row &from = other.m_pages[p]->rows[i];
            // Rows without cells stay default: no storage, block -1.
            if (from.count == 0)
                continue;
            Row &to = m_pages[p]->rows[i];
            int chunk = -1;
            to.cells = m_arena.take(from.count, &chunk);
            to.chunk = qint16(chunk);
            // The offsets copy unchanged: m_kept keeps the same block numbers and m_ownBytes was
            // copied whole.
            std::memcpy(to.cells, from.cells, from.count * sizeof(StoredCell));
            to.count = to.capacity = from.count;
            to.block = from.block;
            to.keptBytes = from.keptBytes;
            to.ownBytes = from.ownBytes;
        }
    }
    m_arena.shrink();
}

RecordStore &RecordStore::operator=(const RecordStore &other)
{
    // Builds the copy first, then move-assigns it.
    if (this != &other)
        *this = RecordStore(other);
    return *this;
}

RecordStore &RecordStore::operator=(RecordStore &&other) noexcept
{
    if (this != &other) {
        // Pages are replaced first, so the old rows go before the arena they may point into is
        // replaced.
        m_pages = std::move(other.m_pages);
        // The moved-from store is left with no rows and no own bytes in use, matching its now
        // empty pages.
        m_rowLimit = std::exchange(other.m_rowLimit, 0);
        m_arena = std::move(other.m_arena);
        m_kept = std::move(other.m_kept);
        m_ownBytes = std::move(other.m_ownBytes);
        m_ownUsed = std::exchange(other.m_ownUsed, 0);
        m_widths = std::move(other.m_widths);
        m_colCount = other.m_colCount;
        m_row = other.m_row;
        m_col = other.m_col;
    }
    return *this;
}

const char *RecordStore::numberText()
{
    return numberTable().text.constData();
}

void RecordStore::setColCount(int count)
{
    // Widths grow with the count but never shrink, so a dropped column's width comes back if the
    // count grows again.
    count = std::max(1, count);
    m_colCount = count;
    if (int(m_widths.size()) < count)
        m_widths.resize(size_t(count), DefaultColWidth);
    // Column 0 cannot be current; with count 1, max(1, 0) keeps column 1.
    m_col = std::clamp(m_col, 1, std::max(1, count - 1));
}

QByteArray RecordStore::cell(int col, int row) const
{
    const Row *r = rowAt(row);
    if (!r || col < 0 || quint32(col) >= r->count)
        return QByteArray();
    const StoredCell c = r->cells[col];
    switch (c.tag & kKindMask) {
    case kNumber:
        // The table lives until the program ends, so the value may point into it.
        return QByteArray::fromRawData(numberText() + c.at, c.tag & kSizeMask);
    default:
        // A value pointing into kept bytes must not outlive them.
        return view(*r, c).toByteArray();
    }
}

RecordStore::Row &RecordStore::makeRow(int row)
{
    // For example row 70 lies in page 2, slot 6. The row limit rises even when the row stays
    // empty.
    const size_t page = size_t(row) / kPageRows;
    if (page >= m_pages.size())
        m_pages.resize(page + 1);
    if (!m_pages[page])
        m_pages[page] = std::make_unique<Page>();
    m_rowLimit = std::max(m_rowLimit, row + 1);
    return m_pages[page]->rows[row % kPageRows];
}

void RecordStore::freeCells(Row &r)
{
    // Leaves count as it is: callers zero it first or set it afterwards.
    if (r.chunk >= 0)
        m_arena.release(r.chunk);
    else
        delete[] r.cells;
    r.cells = nullptr;
    r.capacity = 0;
    r.chunk = -1;
}

void RecordStore::makeRoom(Row &r, quint32 count, bool fromArena)
{
    // Here count only grows: count 3 with capacity 8, writing column 5, gives count 6.
    if (count <= r.capacity) {
        // Slots past the old count were emptied when they were given up.
        r.count = quint16(std::max<quint32>(r.count, count));
        return;
    }
    StoredCell *cells = nullptr;
    int chunk = -1;
    quint32 capacity = count;
    // The arena serves only a row's first allocation, and only while chunk numbers fit the row's
    // qint16 field.
    if (fromArena && r.capacity == 0 && m_arena.isOpen() && m_arena.chunkCount() < kMaxNumbers) {
        cells = m_arena.take(count, &chunk);
    } else {
        // Cells mostly come column after column.
        capacity
            = std::min<quint32>(kMaxCols, std::max<quint32>(count, r.capacity + r.capacity / 2));
        cells = new StoredCell[capacity]();
    }
    if (r.count > 0)
        std::memcpy(cells, r.cells, r.count * sizeof(StoredCell));
    freeCells(r);
    r.cells = cells;
    r.capacity = quint16(capacity);
    r.chunk = qint16(chunk);
    r.count = quint16(count);
}

StoredCell RecordStore::ownCell(Row &r, const QByteArray &value)
{
    // An empty value is the all-zero cell and takes no bytes.
    if (value.isEmpty())
        return StoredCell();
    // A value already pointing into the number table, as recordNumber() gives, becomes a number
    // cell by its offset; nothing is copied.
    if (numberTable().holds(value))
        return { quint32(value.constData() - numberText()), kNumber | quint32(value.size()) };
    // A value longer than the size bits hold is cut to kSizeMask bytes.
    const qsizetype size = std::min(value.size(), qsizetype(kSizeMask));
    // Offsets must fit their 32 bits.
    if (m_ownBytes.size() + size > qsizetype(0xFFFFFFFFu))
        gatherOwn();
    const auto at = quint32(m_ownBytes.size());
    const std::less<const char *> before;
    // A value lying inside m_ownBytes is copied first, since appending may reallocate the bytes it
    // points into.
    if (!before(value.constData(), m_ownBytes.constData())
        && before(value.constData(), m_ownBytes.constData() + m_ownBytes.size()))
        m_ownBytes.append(QByteArray(value.constData(), size));
    else
        m_ownBytes.append(value.constData(), size);
    m_ownUsed += size;
    // The row's tally lets dropCells() release the row without reading its cells.
    r.ownBytes += quint32(size);
    return { at, kOwn | quint32(size) };
}

bool RecordStore::dropCell(Row &r, StoredCell &c)
{
    const quint32 size = c.tag & kSizeMask;
    bool kept = false;
    switch (c.tag & kKindMask) {
    case kKept:
        // kKept is 0, so a zero tag is an empty cell, not a kept value.
        if (c.tag != 0) {
            m_kept.drop(r.block, size);
            r.keptBytes -= size;
            kept = true;
        }
        break;
    case kOwn:
        // Own bytes stay in m_ownBytes; only the used count drops, and gathering reclaims them
        // later.
        m_ownUsed -= size;
        r.ownBytes -= size;
        kept = true;
        break;
    default:
        break;
    }
    c = StoredCell();
    return kept;
}

bool RecordStore::dropCells(Row &r)
{
    // Uses the row's tallies, so no cell is read.
    const bool held = r.keptBytes > 0 || r.ownBytes > 0;
    if (r.keptBytes > 0)
        m_kept.drop(r.block, r.keptBytes);
    m_ownUsed -= r.ownBytes;
    r.keptBytes = r.ownBytes = 0;
    if (r.count > 0)
        std::memset(static_cast<void *>(r.cells), 0, r.count * sizeof(StoredCell));
    r.count = 0;
    return held;
}

void RecordStore::emptyRow(Row &r)
{
    dropCells(r);
    freeCells(r);
    r.block = -1;
}

void RecordStore::setCell(int col, int row, const QByteArray &value)
{
    // Out-of-range writes are ignored.
    if (row < 0 || row >= RowCount || col < 0 || col >= kMaxCols)
        return;
    Row *held = rowAt(row);
    // An empty value where no cell is held allocates nothing.
    if (value.isEmpty() && (!held || quint32(col) >= held->count))
        return;
    Row &r = makeRow(row);
    makeRoom(r, quint32(col) + 1, false);
    // The old value's bytes are released before the new value is written.
    const bool dropped = dropCell(r, r.cells[col]);
    r.cells[col] = ownCell(r, value);
    // Trailing empty columns are given up, and with them an empty row's cells.
    while (r.count > 0 && r.cells[r.count - 1].tag == 0)
        --r.count;
    // The page stays; only the row's cells and block go.
    if (r.count == 0) {
        freeCells(r);
        r.block = -1;
    }
    if (dropped)
        trimKept();
}

void RecordStore::setKeptCells(int row, const std::vector<KeptCell> &cells, bool wholeRow)
{
    if (row < 0 || row >= RowCount)
        return;
    // last is the highest column with a non-empty value. Any column out of range ends the call
    // before anything changes.
    int last = -1;
    for (const KeptCell &c : cells) {
        if (c.col < 0 || c.col >= kMaxCols)
            return;
        if (!c.value.isEmpty())
            last = std::max(last, c.col);
    }
    Row *held = rowAt(row);
    if (wholeRow && held) {
        // The row's storage serves again.
        dropCells(*held);
        held->block = -1;
    }
    // Nothing to set and no row held: no page is made.
    if (last < 0 && !held)
        return;
    Row &r = makeRow(row);
    if (last >= 0)
        makeRoom(r, quint32(last) + 1, true);
    // A row's kept cells all lie in one block, mostly the one kept last:
    // a value is first looked for there.
    int block = r.block;
    const char *begin = nullptr;
    // from..to bounds the block found last, so a run of values in one block looks the block up
    // once; counted tallies their bytes until the block changes.
    quintptr from = 0;
    quintptr to = 0;
    qsizetype counted = 0;
    for (const KeptCell &c : cells) {
        // A column past count holds nothing and was given an empty value.
        if (quint32(c.col) >= r.count)
            continue;
        StoredCell &slot = r.cells[c.col];
        if (slot.tag != 0)
            dropCell(r, slot);
        if (c.value.isEmpty())
            continue;
        const char *at = c.value.data();
        const auto place = quintptr(at);
        // Outside the current block: the block is looked for with `block` as the first guess.
        if (!(place >= from && place + quintptr(c.value.size()) <= to)) {
            const int found = m_kept.find(c.value, block);
            // The row takes the value's block when it holds no kept cell yet.
            if (found >= 0 && found != r.block
                && std::none_of(r.cells, r.cells + r.count,
                    [](StoredCell k) { return k.tag != 0 && (k.tag & kKindMask) == kKept; })) {
                // The tally goes to the old block before r.block changes, since countKept() counts
                // into r.block.
                if (block >= 0 && counted > 0)
                    countKept(r, counted);
                counted = 0;
                r.block = qint16(found);
            }
            // A value in another block, in none, or too long for the size bits is copied into own
            // bytes instead.
            if (found < 0 || found != r.block || c.value.size() > qsizetype(kSizeMask)) {
                slot = ownCell(r, QByteArray::fromRawData(at, c.value.size()));
                continue;
            }
            block = found;
            begin = m_kept.data(block);
            from = quintptr(begin);
            to = from + quintptr(m_kept.bytes(block).size());
        }
        // kKept is 0, so a kept cell's tag is its size alone.
        slot = { quint32(at - begin), quint32(c.value.size()) };
        counted += c.value.size();
    }
    if (counted > 0)
        countKept(r, counted);
    // No trimKept() here: the reader calls it once it is done.
    while (r.count > 0 && r.cells[r.count - 1].tag == 0)
        --r.count;
    if (r.count == 0)
        freeCells(r);
}

QByteArray RecordStore::recordNumber(int row)
{
    // Rows out of range get a new QByteArray, not pointing into the table, so ownCell() copies it.
    if (row < 0 || row >= RowCount)
        return QByteArray::number(row);
    const NumberTable &t = numberTable();
    // The table lives until the program ends, so the value may point into it.
    return QByteArray::fromRawData(
        t.text.constData() + t.start[row], t.start[row + 1] - t.start[row] - 1);
}

bool RecordStore::isRowEmpty(int row, int firstCol, int lastCol) const
{
    // Clamped to the row's held columns; a row that is not held loops zero times and counts as
    // empty.
    lastCol = std::min(lastCol, usedColLimit(row) - 1);
    for (int c = std::max(0, firstCol); c <= lastCol; ++c) {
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
    // Columns from 256 on are ignored; a negative width is stored as 0.
    if (col < 0 || col >= 256)
        return;
    if (col >= int(m_widths.size()))
        m_widths.resize(size_t(col) + 1, DefaultColWidth);
    m_widths[size_t(col)] = std::max(0, width);
}

void RecordStore::setRow(int row)
{
    // Row 0, the field names, cannot be current.
    m_row = std::clamp(row, 1, RowCount - 1);
}

void RecordStore::setCol(int col)
{
    m_col = std::clamp(col, 1, std::max(1, m_colCount - 1));
}

void RecordStore::clear()
{
    // The rows go before the arena and the bytes they point into.
    std::vector<std::unique_ptr<Page>>().swap(m_pages);
    m_rowLimit = 0;
    m_arena.clear();
    m_kept.clear();
    m_ownBytes = QByteArray();
    m_ownUsed = 0;
}

void RecordStore::clearRow(int row)
{
    Row *r = rowAt(row);
    // A row that is not held needs nothing, and no page is made.
    if (!r)
        return;
    const bool dropped = dropCells(*r);
    freeCells(*r);
    r->block = -1;
    if (dropped)
        trimKept();
}

void RecordStore::copyRow(int from, int to)
{
    if (from == to || to < 0 || to >= RowCount)
        return;
    const Row *source = rowAt(from);
    // An empty or absent source empties the target.
    if (!source || source->count == 0) {
        clearRow(to);
        return;
    }
    Row &target = makeRow(to);
    // makeRow may have made the source's page anew: look it up again.
    source = rowAt(from);
    // The target's old bytes are trimmed only after the copy, so a block the target now shares
    // with the source is counted first.
    const bool dropped = dropCells(target);
    makeRoom(target, source->count, false);
    // Kept cells copy as they are and take the source's block; their bytes are counted into it
    // once more for the target.
    target.block = source->block;
    if (source->keptBytes > 0)
        countKept(target, source->keptBytes);
    for (quint32 i = 0; i < source->count; ++i) {
        const StoredCell c = source->cells[i];
        // Appending may move the bytes the view points into.
        target.cells[i]
            = (c.tag & kKindMask) == kOwn ? ownCell(target, view(*source, c).toByteArray()) : c;
    }
    if (dropped)
        trimKept();
}

void RecordStore::swapRows(int a, int b)
{
    if (a == b || a < 0 || b < 0 || a >= RowCount || b >= RowCount)
        return;
    Row *ra = rowAt(a);
    Row *rb = rowAt(b);
    // Two rows without cells: nothing moves.
    if ((!ra || ra->count == 0) && (!rb || rb->count == 0))
        return;
    // Swapping Row structs moves cell pointers, chunk, block and tallies together. A reference
    // from the first makeRow() stays valid through the second, since pages are held by pointer and
    // only the vector of pointers may grow.
    std::swap(makeRow(a), makeRow(b));
}

void RecordStore::removeRow(int row, int lastRow)
{
    lastRow = std::min(lastRow, RowCount - 1);
    if (row < 0 || row > lastRow || row >= m_rowLimit)
        return;
    // Rows from the end of the held ones on are empty already.
    const int last = std::min(lastRow, m_rowLimit - 1);
    Row *gone = rowAt(row);
    const bool dropped = gone && dropCells(*gone);
    if (gone) {
        freeCells(*gone);
        gone->block = -1;
    }
    // Each row with cells moves up one; rows without them are skipped.
    for (int r = nextUsedRow(row + 1); r <= last; r = nextUsedRow(r + 1)) {
        Row &moved = *rowAt(r);
        Row &above = makeRow(r - 1);
        std::swap(above, moved);
    }
    if (dropped)
        trimKept();
}

RecordStore::RowCells RecordStore::rowCells(int row) const
{
    RowCells cells;
    const Row *r = rowAt(row);
    if (!r || r->count == 0)
        return cells;
    cells.m_cells = r->cells;
    cells.m_count = r->count;
    // A row without kept cells may name a block that went.
    if (m_kept.contains(r->block)) {
        const QByteArray &kept = m_kept.bytes(r->block);
        cells.m_bases[0] = kept.constData();
        cells.m_ends[0] = kept.constData() + kept.size();
    }
    cells.m_bases[1] = m_ownBytes.constData();
    cells.m_ends[1] = m_ownBytes.constData() + m_ownBytes.size();
    const QByteArray &numbers = numberTable().text;
    // A tag shifted by kKindShift gives 0 to 3, so every tag indexes a filled entry.
    cells.m_bases[2] = cells.m_bases[3] = numbers.constData();
    cells.m_ends[2] = cells.m_ends[3] = numbers.constData() + numbers.size();
    return cells;
}

int RecordStore::nextUsedRow(int row) const
{
    row = std::max(row, 0);
    // Pages never made are skipped whole; only the first page starts at row % kPageRows.
    for (size_t p = size_t(row) / kPageRows; p < m_pages.size(); ++p) {
        const Page *page = m_pages[p].get();
        if (!page)
            continue;
        for (int i = p == size_t(row) / kPageRows ? row % kPageRows : 0; i < kPageRows; ++i) {
            if (page->rows[i].count > 0)
                return int(p) * kPageRows + i;
        }
    }
    // RowCount ends loops of the form r <= last, since last is at most RowCount - 1.
    return RowCount;
}

size_t RecordStore::heapBytes() const
{
    constexpr size_t kBlockOverhead = KeptBytes::kBlockOverhead;
    // Arena rows are counted by the arena; below, only arrays of their own add their capacity,
    // each with a per-allocation overhead.
    size_t bytes = m_pages.capacity() * sizeof(void *) + m_widths.capacity() * sizeof(int)
        + m_kept.heapBytes() + m_arena.heapBytes() + size_t(m_ownBytes.capacity());
    for (const auto &page : m_pages) {
        if (!page)
            continue;
        bytes += sizeof(Page) + kBlockOverhead;
        for (const Row &r : page->rows) {
            if (r.chunk < 0 && r.capacity > 0)
                bytes += r.capacity * sizeof(StoredCell) + kBlockOverhead;
        }
    }
    return bytes;
}

void RecordStore::clearRows(int first, int last)
{
    last = std::min(last, RowCount - 1);
    bool dropped = false;
    // Only rows holding cells are visited; the kept bytes are trimmed once, after them all.
    for (int r = nextUsedRow(first); r <= last; r = nextUsedRow(r + 1)) {
        Row &row = *rowAt(r);
        dropped = dropCells(row) || dropped;
        freeCells(row);
        row.block = -1;
    }
    if (dropped)
        trimKept();
}
