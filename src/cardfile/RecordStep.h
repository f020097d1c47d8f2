#pragma once

#include "CellPack.h"

#include <QString>

#include <vector>

struct CardFile;

// One change of the records that can be taken back and made again. A step
// keeps only the side of its change that is not in the store: while it is
// done, what its cells held before; once undone, what they held after. So
// undoing and redoing each read what the store holds and put the other side
// in its place, and the step never holds a copy of the store.
//
// Four kinds: cells changed one by one (typing, pasting, replacing), whole
// rows replaced (an import), one record deleted (the rows after it move up),
// and the records put in another order (a sort).
class RecordStep
{
public:
    RecordStep() = default;
    // `before`: the cells that changed, with what they held before.
    static RecordStep cells(const QString &name, CellPack before);
    // The deletion of the current record, made just before RecordMoves
    // deletes it: the records after it move up one row.
    static RecordStep removal(const CardFile &card, const QString &name);
    // A sort just made: row i holds the record that was in row order[i]
    // (rows 1 on). Null when no record moved and the count stayed.
    static RecordStep sorted(
        const CardFile &card, const QString &name, std::vector<quint16> order, int recordsBefore);
    // An import just made of `count` rows from `first` on, replacing them
    // whole; `before` holds the used rows from `first` on as they were.
    // Undone, the current row goes back to `rowBefore`; redone, to `first`.
    static RecordStep imported(const QString &name, int first, int count, CellPack before,
        int recordsBefore, int rowBefore);

    bool isNull() const { return m_kind == Kind::None; }
    const QString &name() const { return m_name; }
    // The record count before and after the change.
    void setRecords(int before, int after)
    {
        m_recordsBefore = before;
        m_recordsAfter = after;
    }
    bool changesRecords() const { return m_recordsBefore != m_recordsAfter; }
    // The current row once the step is undone, and once it is done again.
    void setShownRows(int undone, int done)
    {
        m_rowUndone = undone;
        m_rowDone = done;
    }

    // Each sets NbFiches, FichierModifie and the current row.
    void undo(CardFile &card);
    void redo(CardFile &card);

    // Memory the step holds.
    size_t bytes() const;

private:
    enum class Kind { None, Cells, Rows, Removal, Order };
    void reorder(CardFile &card, bool back) const;
    void finish(CardFile &card, int records, int row) const;

    Kind m_kind = Kind::None;
    QString m_name;
    CellPack m_cells;
    std::vector<quint16> m_order;
    int m_first = 0;
    int m_last = 0;
    int m_recordsBefore = 0;
    int m_recordsAfter = 0;
    int m_rowUndone = 1;
    int m_rowDone = 1;
};
