#pragma once

#include "CellArena.h"
#include "KeptBytes.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <memory>
#include <vector>

// The card window's grid of cells: 16384 rows, row 0 and column 0 fixed.
// Row 0 holds the field names, column 0 the record numbers, rows 1..NbFiches
// the records. Cells are Windows-1252 byte strings, addressed (column, row).
//
// Storage is sparse: rows are held in pages of 32, a page only once one of
// its rows is written, and a row holds only the columns up to its last
// value, so an empty grid costs a few bytes and nothing walks the free rows.
//
// A cell takes 8 bytes. A file's bytes are kept whole (keep()) and a row's
// cells are offsets and sizes into them; a value gets bytes of its own only
// when it is written. KeptBytes counts the bytes the cells use in each kept
// block, so the blocks no cell needs go (see trimKept()). cell() never hands
// out a value that points into kept bytes.
class RecordStore
{
    struct Row;

public:
    static constexpr int RowCount = 16384;
    static constexpr int MaxRecords = RowCount - 1;
    static constexpr int InitialColCount = 5;
    static constexpr int DefaultColWidth = 124;
    static constexpr int FixedColWidth = 44;

    RecordStore();
    ~RecordStore();
    RecordStore(RecordStore &&other) noexcept;
    RecordStore &operator=(RecordStore &&other) noexcept;
    // A copy shares the kept bytes and values; its cells take one block.
    RecordStore(const RecordStore &other);
    RecordStore &operator=(const RecordStore &other);

    int rowCount() const { return RowCount; }
    int colCount() const { return m_colCount; }
    // Cells of dropped columns stay in the store but are not shown.
    void setColCount(int count);

    // A value of its own, whatever later happens to the store.
    QByteArray cell(int col, int row) const;
    // A look at a cell without a copy; valid until the store next changes.
    QByteArrayView cellView(int col, int row) const
    {
        const Row *r = rowAt(row);
        if (!r || col < 0 || quint32(col) >= r->count)
            return QByteArrayView();
        return view(*r, r->cells[col]);
    }
    void setCell(int col, int row, const QByteArray &value);
    bool isRowEmpty(int row, int firstCol, int lastCol) const;

    int colWidth(int col) const;
    void setColWidth(int col, int width);

    // The current cell, where commands act.
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setRow(int row);
    void setCol(int col);

    // Empties every cell, header row and column 0 included, and lets go of
    // the kept bytes.
    void clear();
    // Empties every cell of one row.
    void clearRow(int row);
    // Empties every cell of rows first..last; the kept bytes are trimmed
    // once, at the end, not row by row.
    void clearRows(int first, int last);
    // Copies row `from` whole onto row `to`, every column included.
    void copyRow(int from, int to);
    // Exchanges two rows whole; no cell is copied.
    void swapRows(int a, int b);
    // Rows row + 1..lastRow move up one row each, whole (column 0 with them),
    // and row lastRow is emptied. No cell is copied.
    void removeRow(int row, int lastRow);

    // Keeps `bytes` while cells point into them and returns the kept copy,
    // for setKeptCells().
    const QByteArray &keep(QByteArray bytes);
    struct KeptCell
    {
        int col;
        QByteArrayView value;
    };
    // Sets cells of one row, as a file is read: a value lying inside bytes
    // given to keep() is pointed at, a record number too, one lying
    // elsewhere is copied. With `wholeRow`, the row's other cells are
    // emptied first. Kept bytes are not trimmed meanwhile: a reader calls
    // trimKept() once it is done.
    void setKeptCells(int row, const std::vector<KeptCell> &cells, bool wholeRow = false);
    // Fills rows straight from one kept block as a reader cuts its lines,
    // without a list of cells per row: a row's values are set column by
    // column, then go into the store together at end(). Each value must lie
    // in the block given; a later value for a column wins, an empty one
    // empties it. Rows already holding cells are merged as by setKeptCells().
    class KeptRowFill
    {
    public:
        KeptRowFill(RecordStore &store, const QByteArray &kept);
        // With `wholeRow`, the row's other cells are emptied.
        void begin(int row, bool wholeRow);
        // Column 0 takes the row's record number.
        void setNumber();
        void set(int col, const char *at, qsizetype size)
        {
            if (quint32(col) >= quint32(kMaxCols))
                return;
            if (size_t(col) >= m_cells.size())
                m_cells.resize(size_t(col) + 1);
            // An empty value still marks its column, to empty it.
            m_cells[size_t(col)] = size > 0 ? StoredCell { quint32(at - m_base), quint32(size) }
                                            : StoredCell { 1, 0 };
            m_last = std::max(m_last, col);
        }
        void end();

        // For a reader that cuts its lines itself, the fastest way: the
        // cells of columns 0..cols - 1 of a row, all empty, written in
        // place with keptCell() until finish(). Whatever the row held goes.
        // Only with bytes given to keep().
        StoredCell *start(int row, int cols);
        static StoredCell keptCell(qsizetype offset, qsizetype size)
        {
            return { quint32(offset), kKept | quint32(size) };
        }
        // Column 0's cell: the row's record number.
        static StoredCell numberCell(int row);
        // The bytes of the file a cell's value takes: none but a kept one's.
        static qsizetype keptSize(StoredCell c)
        {
            return (c.tag & kKindMask) == kKept ? c.tag & kSizeMask : 0;
        }
        // The row holds the columns up to `last` (-1: none), whose values
        // take `bytes` of the kept block.
        void finish(int last, qsizetype bytes);

    private:
        RecordStore &m_store;
        int m_block = -1;
        const char *m_base = nullptr;
        int m_row = -1;
        bool m_whole = false;
        int m_last = -1;
        // Indexed by column; all zero past m_last.
        std::vector<StoredCell> m_cells;
        // The row start() began, and where it had the cells written.
        Row *m_held = nullptr;
        StoredCell *m_target = nullptr;
        bool m_inArena = false;
    };

    // Rows filled by setKeptCells() from now on take their cells from one
    // block of this many cells, made at once.
    void reserveCells(size_t count) { m_arena.reserve(count); }
    // Lets go of kept blocks no cell points into, and gathers the used bytes
    // into one block once the unused ones are the greater part (and at least
    // kTrimFloor bytes); the same for the values written. Writes that drop
    // cells do this themselves.
    void trimKept();
    static constexpr qsizetype kTrimFloor = KeptBytes::kTrimFloor;

    // The decimal text of a record number (column 0), held once for the
    // whole program.
    static QByteArray recordNumber(int row);

    // One past the highest row that may hold a cell; rows from here on are empty.
    int usedRowLimit() const { return m_rowLimit; }
    // The first row from `row` on that holds a cell, or RowCount: walks
    // skip the free rows with it.
    int nextUsedRow(int row) const;
    // One past the highest column of a row that may hold a cell.
    int usedColLimit(int row) const
    {
        const Row *r = rowAt(row);
        return r ? int(r->count) : 0;
    }
    // The cells of one row read in place, for walks over many rows: the row
    // and where its values lie are looked up once. Valid until the store
    // next changes.
    class RowCells
    {
    public:
        // One past the row's last column that may hold a cell.
        int count() const { return m_count; }
        QByteArrayView operator[](int col) const
        {
            if (quint32(col) >= quint32(m_count))
                return QByteArrayView();
            const QByteArrayView v = value(col);
            return v.isEmpty() ? QByteArrayView() : v;
        }
        // The value of a column below count(), found without a test of
        // its kind; an empty one may point anywhere.
        QByteArrayView value(int col) const
        {
            const StoredCell c = m_cells[col];
            return QByteArrayView(m_bases[c.tag >> kKindShift] + c.at, c.tag & kSizeMask);
        }
        // The end of the bytes a column's value lies in: those up to it may
        // be read, as a copy of fixed size reads past the value.
        const char *blockEnd(int col) const { return m_ends[m_cells[col].tag >> kKindShift]; }

    private:
        friend class RecordStore;
        const StoredCell *m_cells = nullptr;
        int m_count = 0;
        // Where each kind of value lies: kept bytes, own bytes, record
        // numbers (twice, for the kind no cell takes).
        const char *m_bases[4] = {};
        const char *m_ends[4] = {};
    };
    RowCells rowCells(int row) const;

    // Bytes held on the heap by the cells, their rows and the kept bytes.
    size_t heapBytes() const;

private:
    // A cell's kind, in the top bits of its tag: a value in the row's kept
    // block (at its offset `at`), a value of its own (in m_ownBytes at `at`)
    // or a record number (in the number table at `at`). An empty cell is all
    // zero.
    static constexpr quint32 kKept = 0;
    static constexpr int kKindShift = 30;
    static constexpr quint32 kOwn = 1u << kKindShift;
    static constexpr quint32 kNumber = 2u << kKindShift;
    static constexpr quint32 kKindMask = 3u << kKindShift;
    static constexpr quint32 kSizeMask = kOwn - 1;

    // 24 bytes; a page of 32 rows takes 768.
    struct Row
    {
        StoredCell *cells = nullptr;
        quint16 count = 0; // columns held
        quint16 capacity = 0;
        qint16 block = -1; // the kept block its kept cells lie in
        qint16 chunk = -1; // the arena chunk its cells lie in; -1: an array of its own
        // The bytes its values take of its kept block and of the own bytes,
        // so that letting go of a row reads none of its cells. A row's
        // values are pieces of these blocks, none over another, and offsets
        // into both fit 32 bits: so do their sums.
        quint32 keptBytes = 0;
        quint32 ownBytes = 0;
    };
    static constexpr int kPageRows = 32;
    // Beyond these, columns are not held, and cells get arrays of their own.
    static constexpr int kMaxCols = 0xFFFF;
    static constexpr int kMaxNumbers = 0x7FFF;
    struct Page
    {
        Row rows[kPageRows];
        ~Page();
    };

    const Row *rowAt(int row) const
    {
        if (quint32(row) >= quint32(m_pages.size()) * kPageRows)
            return nullptr;
        const Page *page = m_pages[size_t(row) / kPageRows].get();
        return page ? &page->rows[row % kPageRows] : nullptr;
    }
    Row *rowAt(int row) { return const_cast<Row *>(std::as_const(*this).rowAt(row)); }
    Row &makeRow(int row);
    QByteArrayView view(const Row &r, StoredCell c) const
    {
        const qsizetype size = c.tag & kSizeMask;
        switch (c.tag & kKindMask) {
        case kKept:
            return size == 0 ? QByteArrayView() : QByteArrayView(m_kept.data(r.block) + c.at, size);
        case kOwn:
            return QByteArrayView(m_ownBytes.constData() + c.at, size);
        default:
            return QByteArrayView(numberText() + c.at, size);
        }
    }
    static const char *numberText();
    // A value of its own for a cell of row r.
    StoredCell ownCell(Row &r, const QByteArray &value);
    // Sets a cell to hold nothing; true when it held kept or own bytes.
    bool dropCell(Row &r, StoredCell &c);
    bool dropCells(Row &r);
    // Kept bytes of block r.block that cells of r now point at.
    void countKept(Row &r, qsizetype bytes)
    {
        m_kept.count(r.block, bytes);
        r.keptBytes += quint32(bytes);
    }
    void makeRoom(Row &r, quint32 count, bool fromArena);
    void freeCells(Row &r);
    void emptyRow(Row &r);
    void gatherKept();
    void gatherOwn();

    std::vector<std::unique_ptr<Page>> m_pages;
    int m_rowLimit = 0;
    CellArena m_arena;
    KeptBytes m_kept;
    // Values written by the user, one after the other, and how many of
    // these bytes cells still use: a value written over leaves its bytes
    // until most are unused (see gatherOwn()).
    QByteArray m_ownBytes;
    qsizetype m_ownUsed = 0;
    std::vector<int> m_widths;
    int m_colCount = InitialColCount;
    int m_row = 1;
    int m_col = 1;
};
