#pragma once

#include <QByteArray>
#include <QList>

class RecordStore;

// One record copied into a list of values and pasted back over a record. The
// list holds only the values, field 1 first, so a paste matches them to the
// fields by position, whatever card file they came from.
class RecordCopy
{
public:
    // Empties `list` and fills it with fields 1..nbChamps of `row`.
    static void copy(const RecordStore &store, int row, int nbChamps, QList<QByteArray> &list);
    // Item i goes into field i + 1 of `row`, for as many items as there are
    // fields; the fields the list does not reach keep their values.
    static void paste(RecordStore &store, int row, int nbChamps, const QList<QByteArray> &list);
};
