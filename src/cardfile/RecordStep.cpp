/*
 * Builds steps that can be undone over a card's store, and plays them back. Each kind keeps only
 * what it needs: a pack of earlier cell values, the deleted row, or a sort order, with the record
 * count and current row for both sides. Cells and Rows steps exchange their pack with what the
 * store now holds on every undo or redo, so one step flips back and forth. finish then applies
 * that side's record count and current row and marks the file modified, for every kind but None.
 */
#include "RecordStep.h"

#include "CardFile.h"

#include <utility>

RecordStep RecordStep::cells(const QString &name, CellPack before)
{
    RecordStep step;
    step.m_kind = Kind::Cells;
    step.m_name = name;
    step.m_cells = std::move(before);
    step.m_cells.squeeze();
    return step;
}

RecordStep RecordStep::removal(const CardFile &card, const QString &name)
{
    const RecordStore &store = card.StringGrid1;
    RecordStep step;
    step.m_kind = Kind::Removal;
    step.m_name = name;
    // m_first to m_last spans the deleted row up to the last record, the rows that a redo shifts
    // up.
    step.m_first = store.row();
    step.m_last = card.NbFiches;
    step.m_cells = CellPack::ofRows(store, store.row(), store.row());
    step.setRecords(card.NbFiches, card.NbFiches - 1);
    step.setShownRows(store.row(), store.row());
    return step;
}

RecordStep RecordStep::sorted(
    const CardFile &card, const QString &name, std::vector<quint16> order, int recordsBefore)
{
    bool moved = false;
    // The scan stops at the first record that moved. An unmoved order with an unchanged count
    // gives a null step, which RecordHistory::push passes over.
    for (size_t i = 0; i < order.size() && !moved; ++i)
        moved = order[i] != i;
    if (!moved && recordsBefore == card.NbFiches)
        return RecordStep();
    RecordStep step;
    step.m_kind = Kind::Order;
    step.m_name = name;
    step.m_order = std::move(order);
    step.setRecords(recordsBefore, card.NbFiches);
    // The sort leaves the current row where it was.
    step.setShownRows(card.StringGrid1.row(), card.StringGrid1.row());
    return step;
}

RecordStep RecordStep::imported(
    const QString &name, int first, int count, CellPack before, int recordsBefore, int rowBefore)
{
    if (count <= 0)
        return RecordStep();
    RecordStep step;
    step.m_kind = Kind::Rows;
    step.m_name = name;
    step.m_first = first;
    step.m_last = first + count - 1;
    // Rows after the imported ones are dropped from the pack: with first 6 and count 3, only rows
    // 6 to 8 are kept.
    before.dropRowsAfter(step.m_last);
    step.m_cells = std::move(before);
    step.setRecords(recordsBefore, recordsBefore + count);
    step.setShownRows(rowBefore, first);
    return step;
}

void RecordStep::undo(CardFile &card)
{
    RecordStore &store = card.StringGrid1;
    switch (m_kind) {
    case Kind::None:
        return;
    case Kind::Cells: {
        // The current values of the same cells are taken before the old ones are written back, so
        // the pack now holds the other side.
        CellPack after = CellPack::current(store, m_cells);
        m_cells.writeCells(store);
        m_cells = std::move(after);
        break;
    }
    case Kind::Rows: {
        CellPack after = CellPack::ofRows(store, m_first, m_last);
        m_cells.writeRows(store, m_first, m_last);
        m_cells = std::move(after);
        break;
    }
    case Kind::Removal:
        // The empty row the deletion left last comes back down to the
        // deleted record's place, every row on its way moving down one.
        for (int r = m_last; r > m_first; --r)
            store.swapRows(r, r - 1);
        m_cells.writeRows(store, m_first, m_first);
        m_cells = CellPack();
        break;
    case Kind::Order:
        reorder(card, true);
        break;
    }
    finish(card, m_recordsBefore, m_rowUndone);
}

void RecordStep::redo(CardFile &card)
{
    RecordStore &store = card.StringGrid1;
    switch (m_kind) {
    case Kind::None:
        return;
    case Kind::Cells:
    case Kind::Rows:
        // The same exchange of sides as an undo.
        std::swap(m_recordsBefore, m_recordsAfter);
        std::swap(m_rowUndone, m_rowDone);
        undo(card);
        std::swap(m_recordsBefore, m_recordsAfter);
        std::swap(m_rowUndone, m_rowDone);
        return;
    case Kind::Removal:
        // The row is taken again before it goes, because undo emptied the pack.
        m_cells = CellPack::ofRows(store, m_first, m_first);
        store.removeRow(m_first, m_last);
        break;
    case Kind::Order:
        reorder(card, false);
        break;
    }
    finish(card, m_recordsAfter, m_rowDone);
}

// Follows each cycle of the order once, moving whole rows by exchanges.
void RecordStep::reorder(CardFile &card, bool back) const
{
    const size_t n = m_order.size();
    // source[p]: the row whose record goes to row p.
    std::vector<quint16> inverse;
    if (back) {
        inverse.resize(n);
        // Undo inverts the order: the record now in row m_order[i] came from row i, so that row
        // gets it back. Index 0, the header row, is never moved.
        for (size_t i = 1; i < n; ++i)
            inverse[m_order[i]] = quint16(i);
    }
    const std::vector<quint16> &source = back ? inverse : m_order;
    std::vector<bool> placed(n);
    for (size_t i = 1; i < n; ++i) {
        if (placed[i])
            continue;
        size_t j = i;
        placed[j] = true;
        // With order [0, 2, 3, 1], swapping rows 1 and 2 and then 2 and 3 leaves row 1 with record
        // 2, row 2 with record 3 and row 3 with record 1, and the cycle ends when source[3] is 1.
        while (source[j] != i) {
            card.StringGrid1.swapRows(int(j), int(source[j]));
            j = source[j];
            placed[j] = true;
        }
    }
}

void RecordStep::finish(CardFile &card, int records, int row) const
{
    card.NbFiches = records;
    card.FichierModifie = true;
    card.StringGrid1.setRow(row);
}

size_t RecordStep::bytes() const
{
    // Capacity is counted rather than size, so space that is reserved but unused also counts
    // against the history's byte limit.
    return sizeof(RecordStep) + m_cells.bytes() + m_order.capacity() * sizeof(quint16)
        + size_t(m_name.capacity()) * sizeof(QChar);
}
