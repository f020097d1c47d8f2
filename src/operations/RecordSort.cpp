#include "RecordSort.h"

#include "cardfile/RecordStore.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Unsigned bytes from the first on; a prefix sorts first.
inline bool less(const QByteArray &a, const QByteArray &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    if (n > 0) {
        const int r = std::memcmp(a.constData(), b.constData(), size_t(n));
        if (r != 0)
            return r < 0;
    }
    return a.size() < b.size();
}

} // namespace

RecordSort::RecordSort(RecordStore &store, int champTri) : m_store(store), m_champTri(champTri) { }

int RecordSort::trier(RecordStore &store, int nbFiches, int nbChamps, int champTri, Ordre ordre)
{
    // A blank record left at the end by adding one is not sorted to the front.
    if (nbFiches >= 1 && store.isRowEmpty(nbFiches, 1, nbChamps))
        --nbFiches;
    if (nbFiches >= 1) {
        RecordSort sort(store, champTri);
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
    m_keys.clear();
}

void RecordSort::TriD(int nbFiches)
{
    if (nbFiches < 1)
        return;
    loadKeys(nbFiches);
    TriPlageD(1, nbFiches);
    m_keys.clear();
}

void RecordSort::loadKeys(int nbFiches)
{
    m_keys.assign(size_t(nbFiches) + 1, QByteArray());
    for (int r = 1; r <= nbFiches; ++r)
        m_keys[size_t(r)] = m_store.cell(m_champTri, r);
}

void RecordSort::exchange(int i, int j)
{
    // Swapping the rows' storage moves every cell at once, without copies.
    if (i == j)
        return;
    m_store.swapRows(i, j);
    m_keys[size_t(i)].swap(m_keys[size_t(j)]);
}

// The two ranges left by a partition are disjoint, so sorting them in either
// order gives the same rows: the smaller one is sorted by a call, the larger
// one by the loop, which keeps the depth of calls logarithmic.
void RecordSort::TriPlageC(int first, int last)
{
    while (first < last) {
        const QByteArray pivot = m_keys[size_t((first + last) / 2)];
        int i = first;
        int j = last;
        do {
            while (less(m_keys[size_t(i)], pivot))
                ++i;
            while (less(pivot, m_keys[size_t(j)]))
                --j;
            if (i <= j) {
                exchange(i, j);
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
        const QByteArray pivot = m_keys[size_t((first + last) / 2)];
        int i = first;
        int j = last;
        do {
            while (less(pivot, m_keys[size_t(i)]))
                ++i;
            while (less(m_keys[size_t(j)], pivot))
                --j;
            if (i <= j) {
                exchange(i, j);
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
