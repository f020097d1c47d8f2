#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

class RecordStore;

// Sorts the records of a store on one field column: a quicksort with the
// middle row's key as pivot and a two-sided partition, moving whole rows
// (column 0 included). Keys compare as unsigned bytes, without case folding,
// so equal keys may change their relative order.
class RecordSort
{
public:
    enum Ordre { Croissant = 0, Decroissant = 1 };

    RecordSort(RecordStore &store, int champTri);

    // Records 1..nbFiches, ascending and descending.
    void TriC(int nbFiches);
    void TriD(int nbFiches);

    // The sort of the "Trier" command: a blank last record (every field
    // 1..nbChamps empty) is first taken out of the count, once; then records
    // 1..nbFiches are sorted in the given order. Returns the new record count.
    // With `order`, order[i] (rows 1 on) then names the row record i came
    // from, for the sort to be undone.
    static int trier(RecordStore &store, int nbFiches, int nbChamps, int champTri, Ordre ordre,
        std::vector<quint16> *order = nullptr);

private:
    void TriPlageC(int first, int last);
    void TriPlageD(int first, int last);
    // A row's key as the comparisons read it: its first eight bytes as one
    // big-endian number, which orders like the bytes, and its length. Only
    // keys alike in their first eight bytes and longer than that are read
    // again from the store.
    struct Key
    {
        quint64 prefix = 0;
        qsizetype size = 0;
    };
    // The pivot, a value: the row it came from is followed through the
    // exchanges, and its text is read from there the first time the key
    // alone does not decide.
    struct Pivot
    {
        Key key;
        int row = 0;
        QByteArray text;
        bool textRead = false;
    };
    static Key makeKey(QByteArrayView text);
    const QByteArray &pivotText(Pivot &pivot) const;
    // Unsigned bytes from the first on; a text sorts before the texts it begins.
    bool rowBefore(int row, Pivot &pivot) const;
    bool rowAfter(int row, Pivot &pivot) const;

    void loadKeys(int nbFiches);
    void freeKeys();
    void exchange(int i, int j, Pivot &pivot);

    RecordStore &m_store;
    int m_champTri;
    // Where each row's record came from, kept in step with the rows.
    std::vector<quint16> *m_order = nullptr;
    // The sort column's keys by row, kept in step with the rows, so the
    // comparisons never go through the store. One array per thread serves
    // every sort (see keyArray()).
    std::vector<Key> &m_keys;
    static std::vector<Key> &keyArray();
};
