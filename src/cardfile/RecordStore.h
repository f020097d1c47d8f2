#pragma once

#include "KeptBytes.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// The card window's grid of cells: 16384 rows, row 0 and column 0 fixed.
// Row 0 holds the field names, column 0 the record numbers, rows 1..NbFiches
// the records. Cells are Windows-1252 byte strings, addressed (column, row).
//
// Storage is sparse: only rows up to the highest one ever written are held,
// and a row holds only the columns written in it, so an empty grid costs a
// few bytes and nothing walks the free rows.
//
// A file's bytes can be kept whole (keep()): its cells then point into them
// instead of each taking an allocation, and a cell gets bytes of its own only
// when it is written. The store counts the bytes its cells use in each kept
// block: a block no cell uses any more is let go, and once most of the kept
// bytes are unused the used ones are gathered into one new block (see
// trimKept()). cell() never hands out a value that points into kept bytes.
class RecordStore
{
public:
    static constexpr int RowCount = 16384;
    static constexpr int MaxRecords = RowCount - 1;
    static constexpr int InitialColCount = 5;
    static constexpr int DefaultColWidth = 124;
    static constexpr int FixedColWidth = 44;

    RecordStore();

    int rowCount() const { return RowCount; }
    int colCount() const { return m_colCount; }
    // Cells of dropped columns stay in the store but are not shown.
    void setColCount(int count);

    // A value of its own, whatever later happens to the store.
    QByteArray cell(int col, int row) const;
    // A look at a cell without a copy; valid until the store next changes.
    QByteArrayView cellView(int col, int row) const
    {
        if (row < 0 || row >= int(m_rows.size()) || col < 0)
            return QByteArrayView();
        const Row &r = m_rows[size_t(row)];
        return col < int(r.size()) ? QByteArrayView(r[size_t(col)]) : QByteArrayView();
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
    // given to keep() is pointed at, one lying elsewhere is copied. With
    // `wholeRow`, the row's other cells are emptied first. Kept bytes are
    // not trimmed meanwhile: a reader calls trimKept() once it is done.
    void setKeptCells(int row, const std::vector<KeptCell> &cells, bool wholeRow = false);
    // Lets go of kept blocks no cell points into, and gathers the used bytes
    // into one block once the unused ones are the greater part (and at least
    // kTrimFloor bytes). Writes that drop cells of kept bytes do this
    // themselves.
    void trimKept();
    static constexpr qsizetype kTrimFloor = KeptBytes::kTrimFloor;
    // Rows created from now on make room for this many columns at once.
    void reserveCols(int count) { m_rowReserve = count; }

    // The decimal text of a record number (column 0), held once for the
    // whole program.
    static QByteArray recordNumber(int row);

    // One past the highest row that may hold a cell; rows from here on are empty.
    int usedRowLimit() const { return int(m_rows.size()); }
    // One past the highest column of a row that may hold a cell.
    int usedColLimit(int row) const
    {
        return row >= 0 && row < int(m_rows.size()) ? int(m_rows[size_t(row)].size()) : 0;
    }
    // Bytes held on the heap by the cells, their rows and the kept bytes.
    size_t heapBytes() const;

private:
    using Row = KeptBytes::Row;

    QByteArray *cellSlot(int col, int row);

    std::vector<Row> m_rows;
    KeptBytes m_kept;
    std::vector<int> m_widths;
    int m_colCount = InitialColCount;
    int m_rowReserve = 0;
    int m_row = 1;
    int m_col = 1;
};
