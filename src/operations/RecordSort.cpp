#include "RecordSort.h"

#include "cardfile/RecordStore.h"

#include <algorithm>
#include <cstring>
#include <utility>

RecordSort::RecordSort(RecordStore &store, int champTri) : m_store(store), m_champTri(champTri) { }

// Unsigned bytes from the first on; a text sorts before the texts it begins.
inline bool RecordSort::less(const Key &a, const Key &b)
{
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix;
    // The first eight bytes are equal, or the shorter text ends within them
    // padded with zeros: the rest, then the lengths, decide.
    const qsizetype n = std::min(a.size, b.size);
    if (n > 8) {
        const int r = std::memcmp(a.data + 8, b.data + 8, size_t(n - 8));
        if (r != 0)
            return r < 0;
    }
    return a.size < b.size;
}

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

RecordSort::Key RecordSort::makeKey(const QByteArray &text)
{
    Key key;
    key.data = text.constData();
    key.size = text.size();
    const auto *bytes = reinterpret_cast<const unsigned char *>(key.data);
    const qsizetype n = std::min<qsizetype>(key.size, 8);
    for (qsizetype i = 0; i < 8; ++i)
        key.prefix = (key.prefix << 8) | (i < n ? bytes[i] : 0u);
    return key;
}

void RecordSort::loadKeys(int nbFiches)
{
    m_keys.assign(size_t(nbFiches) + 1, Key());
    for (int r = 1; r <= nbFiches; ++r)
        m_keys[size_t(r)] = makeKey(m_store.cell(m_champTri, r));
}

void RecordSort::freeKeys()
{
    m_keys.clear();
}

void RecordSort::exchange(int i, int j)
{
    // Swapping the rows' storage moves every cell at once, without copies.
    if (i == j)
        return;
    m_store.swapRows(i, j);
    std::swap(m_keys[size_t(i)], m_keys[size_t(j)]);
}

// The two ranges left by a partition are disjoint, so sorting them in either
// order gives the same rows: the smaller one is sorted by a call, the larger
// one by the loop, which keeps the depth of calls logarithmic.
void RecordSort::TriPlageC(int first, int last)
{
    while (first < last) {
        const Key pivot = m_keys[size_t((first + last) / 2)];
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
        const Key pivot = m_keys[size_t((first + last) / 2)];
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
