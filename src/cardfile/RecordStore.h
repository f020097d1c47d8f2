#pragma once

#include <QByteArray>

#include <vector>

// The card window's grid of cells: 16384 rows, row 0 and column 0 fixed.
// Row 0 holds the field names, column 0 the record numbers, rows 1..NbFiches
// the records. Cells are Windows-1252 byte strings, addressed (column, row).
//
// Storage is sparse: only rows up to the highest one ever written are held,
// and a row holds only the columns written in it, so an empty grid costs a
// few bytes and nothing walks the free rows.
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

    QByteArray cell(int col, int row) const;
    void setCell(int col, int row, const QByteArray &value);
    bool isRowEmpty(int row, int firstCol, int lastCol) const;

    int colWidth(int col) const;
    void setColWidth(int col, int width);

    // The current cell, where commands act.
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setRow(int row);
    void setCol(int col);

    // Empties every cell, header row and column 0 included.
    void clear();
    // Empties every cell of one row.
    void clearRow(int row);
    // Copies row `from` whole onto row `to`, every column included.
    void copyRow(int from, int to);
    void swapRows(int a, int b);

    // One past the highest row that may hold a cell; rows from here on are empty.
    int usedRowLimit() const { return int(m_rows.size()); }
    // Bytes held on the heap by the cells and their rows.
    size_t heapBytes() const;

private:
    using Row = std::vector<QByteArray>;

    std::vector<Row> m_rows;
    std::vector<int> m_widths;
    int m_colCount = InitialColCount;
    int m_row = 1;
    int m_col = 1;
};
