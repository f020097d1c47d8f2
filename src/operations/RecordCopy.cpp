/*
 * Copies one row's fields into a list and pastes a list over a row, matching item i to field i +
 * 1.
 */
#include "RecordCopy.h"

#include "cardfile/RecordStore.h"

#include <algorithm>

void RecordCopy::copy(const RecordStore &store, int row, int nbChamps, QList<QByteArray> &list)
{
    list.clear();
    list.reserve(std::max(0, nbChamps));
    for (int c = 1; c <= nbChamps; ++c)
        list.append(store.cell(c, row));
}

void RecordCopy::paste(RecordStore &store, int row, int nbChamps, const QList<QByteArray> &list)
{
    // A negative nbChamps counts as 0, and extra list items are ignored.
    const qsizetype count = std::min<qsizetype>(list.size(), std::max(0, nbChamps));
    for (qsizetype i = 0; i < count; ++i)
        store.setCell(int(i) + 1, row, list.at(i));
}
