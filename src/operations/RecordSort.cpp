#include "RecordSort.h"

#include "cardfile/RecordStore.h"
#include "common/Win1252.h"

#include <algorithm>
#include <numeric>
#include <utility>

RecordSort::RecordSort(RecordStore &store, int champTri)
    : m_store(store), m_champTri(champTri), m_keys(keyArray())
{
}

// Kept from one sort to the next: a fresh array of a few hundred kilobytes
// for each sort costs page faults that can outweigh the sort itself.
std::vector<RecordSort::Key> &RecordSort::keyArray()
{
    thread_local std::vector<Key> keys;
    return keys;
}

int RecordSort::trier(RecordStore &store, int nbFiches, int nbChamps, int champTri, Ordre ordre,
    std::vector<quint16> *order)
{
    // A blank record left at the end by adding one is not sorted to the front.
    if (nbFiches >= 1 && store.isRowEmpty(nbFiches, 1, nbChamps))
        --nbFiches;
    if (order) {
        order->resize(size_t(std::max(nbFiches, 0)) + 1);
        std::iota(order->begin(), order->end(), quint16(0));
    }
    if (nbFiches >= 1) {
        RecordSort sort(store, champTri);
        sort.m_order = order;
        if (ordre == Decroissant)
            sort.TriD(nbFiches);
        else
            sort.TriC(nbFiches);
    }
    return nbFiches;
}

void RecordSort::TriC(int nbFiches)
{
    if (nbFiches < 1)
        return;
    loadKeys(nbFiches);
    TriPlageC(1, nbFiches);
    freeKeys();
}

void RecordSort::TriD(int nbFiches)
{
    if (nbFiches < 1)
        return;
    loadKeys(nbFiches);
    TriPlageD(1, nbFiches);
    freeKeys();
}

RecordSort::Key RecordSort::makeKey(QByteArrayView text)
{
    Key key;
    key.size = text.size();
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const qsizetype n = std::min<qsizetype>(key.size, 8);
    for (qsizetype i = 0; i < 8; ++i)
        key.prefix = (key.prefix << 8) | (i < n ? bytes[i] : 0u);
    return key;
}

const QByteArray &RecordSort::pivotText(Pivot &pivot) const
{
    if (!pivot.textRead) {
        pivot.text = m_store.cell(m_champTri, pivot.row);
        pivot.textRead = true;
    }
    return pivot.text;
}

// Equal first eight bytes decide nothing yet; when the shorter key ends
// within them (zero padding), it is the beginning of the other.
inline bool RecordSort::rowBefore(int row, Pivot &pivot) const
{
    const Key &key = m_keys[size_t(row)];
    if (key.prefix != pivot.key.prefix)
        return key.prefix < pivot.key.prefix;
    if (std::min(key.size, pivot.key.size) <= 8)
        return key.size < pivot.key.size;
    return Win1252::compare(m_store.cellView(m_champTri, row), pivotText(pivot)) < 0;
}

inline bool RecordSort::rowAfter(int row, Pivot &pivot) const
{
    const Key &key = m_keys[size_t(row)];
    if (key.prefix != pivot.key.prefix)
        return key.prefix > pivot.key.prefix;
    if (std::min(key.size, pivot.key.size) <= 8)
        return key.size > pivot.key.size;
    return Win1252::compare(m_store.cellView(m_champTri, row), pivotText(pivot)) > 0;
}

void RecordSort::loadKeys(int nbFiches)
{
    // A row without cells keeps the empty key.
    m_keys.assign(size_t(nbFiches) + 1, Key());
    for (int r = m_store.nextUsedRow(1); r <= nbFiches; r = m_store.nextUsedRow(r + 1))
        m_keys[size_t(r)] = makeKey(m_store.cellView(m_champTri, r));
}

void RecordSort::freeKeys()
{
    m_keys.clear();
}

void RecordSort::exchange(int i, int j, Pivot &pivot)
{
    // Swapping the rows' storage moves every cell at once, without copies.
    if (i == j)
        return;
    m_store.swapRows(i, j);
    std::swap(m_keys[size_t(i)], m_keys[size_t(j)]);
    if (m_order)
        std::swap((*m_order)[size_t(i)], (*m_order)[size_t(j)]);
    if (pivot.row == i)
        pivot.row = j;
    else if (pivot.row == j)
        pivot.row = i;
}

// The two ranges left by a partition are disjoint, so sorting them in either
// order gives the same rows: the smaller one is sorted by a call, the larger
// one by the loop, which keeps the depth of calls logarithmic.
void RecordSort::TriPlageC(int first, int last)
{
    while (first < last) {
        Pivot pivot;
        pivot.row = (first + last) / 2;
        pivot.key = m_keys[size_t(pivot.row)];
        int i = first;
        int j = last;
        do {
            while (rowBefore(i, pivot))
                ++i;
            while (rowAfter(j, pivot))
                --j;
            if (i <= j) {
                exchange(i, j, pivot);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - first < last - i) {
            if (first < j)
                TriPlageC(first, j);
            first = i;
        } else {
            if (i < last)
                TriPlageC(i, last);
            last = j;
        }
    }
}

void RecordSort::TriPlageD(int first, int last)
{
    while (first < last) {
        Pivot pivot;
        pivot.row = (first + last) / 2;
        pivot.key = m_keys[size_t(pivot.row)];
        int i = first;
        int j = last;
        do {
            while (rowAfter(i, pivot))
                ++i;
            while (rowBefore(j, pivot))
                --j;
            if (i <= j) {
                exchange(i, j, pivot);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - first < last - i) {
            if (first < j)
                TriPlageD(first, j);
            first = i;
        } else {
            if (i < last)
                TriPlageD(i, last);
            last = j;
        }
    }
}
