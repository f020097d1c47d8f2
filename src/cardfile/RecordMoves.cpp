/*
 * Moves the current row of a card's StringGrid1 store and adds or deletes records there, with
 * NbFiches as the record count. Rows 1 to NbFiches hold records, and the rows after them are free.
 * previous never goes below row 1, and first and last both land on row 1 or later.
 */
#include "RecordMoves.h"

#include "CardFile.h"

bool RecordMoves::previous(CardFile &card)
{
    RecordStore &store = card.StringGrid1;
    if (store.row() < 2)
        return false;
    store.setRow(store.row() - 1);
    return true;
}

bool RecordMoves::next(CardFile &card)
{
    RecordStore &store = card.StringGrid1;
    // A current row on a free row, beyond NbFiches, cannot move forward either.
    if (store.row() >= card.NbFiches)
        return false;
    store.setRow(store.row() + 1);
    return true;
}

void RecordMoves::first(CardFile &card)
{
    card.StringGrid1.setRow(1);
}

void RecordMoves::last(CardFile &card)
{
    // With every record deleted, row 1 is the first free row.
    card.StringGrid1.setRow(card.NbFiches >= 1 ? card.NbFiches : 1);
}

bool RecordMoves::takeRow(CardFile &card, int row)
{
    RecordStore &store = card.StringGrid1;
    // Only a row past the last record can be taken, and its emptiness is judged on fields 1 to
    // NbChamps, leaving out column 0, where the number goes.
    if (row <= card.NbFiches || row > RecordStore::MaxRecords
        || store.isRowEmpty(row, 1, card.NbChamps))
        return false;
    card.NbFiches = row;
    store.setCell(0, row, RecordStore::recordNumber(row));
    return true;
}

RecordMoves::AddResult RecordMoves::add(CardFile &card)
{
    RecordStore &store = card.StringGrid1;
    if (card.NbFiches >= RecordStore::MaxRecords)
        return AddResult::Full;
    if (store.isRowEmpty(store.row(), 1, card.NbChamps))
        return AddResult::EmptyRecord;
    const int added = card.NbFiches + 1;
    // What a free row still holds does not come into the new record,
    // unless the current row is that very row.
    if (added != store.row())
        store.clearRow(added);
    card.NbFiches = added;
    store.setRow(added);
    return AddResult::Added;
}

void RecordMoves::remove(CardFile &card)
{
    RecordStore &store = card.StringGrid1;
    if (card.NbFiches < 1)
        return;
    const int r = store.row();
    // On a free row neither NbFiches nor FichierModifie changes.
    if (r > card.NbFiches) {
        store.clearRow(r);
        return;
    }
    // Only rows up to the last record move, so the free rows after it are left alone.
    store.removeRow(r, card.NbFiches);
    --card.NbFiches;
    card.FichierModifie = true;
}
