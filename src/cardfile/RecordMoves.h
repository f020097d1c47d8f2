#pragma once

struct CardFile;

// The record commands' work on a card file's store: moving the current row
// through the records, adding a record after the last one and deleting the
// current one. The card window wraps each in its card-page pattern.
class RecordMoves
{
public:
    enum class AddResult { Added, Full, EmptyRecord };

    // The row before the current one, from row 2 up (free rows included);
    // true when the current row moved.
    static bool previous(CardFile &card);
    // The row after the current one, while it is a record; true when it moved.
    static bool next(CardFile &card);
    static void first(CardFile &card);
    // The last record, or row 1 when there is none.
    static void last(CardFile &card);

    // A free row whose fields hold something becomes the last record, the
    // free rows before it empty records, as typing on it in the list view
    // makes them: what the card file shows is what it saves. It takes its
    // number in column 0. An empty free row stays free. True when the
    // records grew.
    static bool takeRow(CardFile &card, int row);

    // A new, empty record after the last one becomes the current row, unless
    // the store is full or the current row's fields are all empty.
    static AddResult add(CardFile &card);
    // The current record goes: the records after it move up one row with
    // their number labels, the row the last one held is emptied. On a free
    // row no record goes: the row itself is emptied.
    static void remove(CardFile &card);
};
