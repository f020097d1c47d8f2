#pragma once

#include <QByteArray>
#include <QByteArrayView>

class RecordStore;

// Cells of a record store packed into one block of bytes, in the order they
// were added: for each, its row, its column and its value's size as short
// variable-length numbers, then the value. A step of the history keeps its
// cells so: a few bytes beside each value, no allocation per cell, and the
// block can be kept by the store as it stands for its cells to point into.
class CellPack
{
public:
    void append(int row, int col, QByteArrayView value);
    // Every non-empty cell of rows first..last, column 0 included.
    static CellPack ofRows(const RecordStore &store, int first, int last);
    // The values the cells of `pack` hold now in `store`.
    static CellPack current(const RecordStore &store, const CellPack &pack);

    bool isEmpty() const { return m_bytes.isEmpty(); }
    qsizetype cellCount() const { return m_cells; }
    size_t bytes() const { return size_t(m_bytes.capacity()); }
    // Gives back the room kept for more cells.
    void squeeze() { m_bytes.squeeze(); }
    // The cells of rows up to `last` only.
    void dropRowsAfter(int last);

    // Writes every cell into the store, one by one.
    void writeCells(RecordStore &store) const;
    // Rows first..last take exactly the cells of the pack: the others of
    // those rows are emptied. A large pack is kept by the store whole and
    // its rows point into it.
    void writeRows(RecordStore &store, int first, int last) const;

    // Walks the cells in order.
    class Reader
    {
    public:
        explicit Reader(const CellPack &pack, const char *base = nullptr);
        bool next();
        int row() const { return m_row; }
        int col() const { return m_col; }
        QByteArrayView value() const { return m_value; }
        qsizetype offset() const { return m_at; }

    private:
        const char *m_base;
        const char *m_end;
        const char *m_p;
        qsizetype m_at = 0;
        int m_row = 0;
        int m_col = 0;
        QByteArrayView m_value;
    };

private:
    QByteArray m_bytes;
    qsizetype m_cells = 0;
};
