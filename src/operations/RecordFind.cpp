/*
 * Does a case-insensitive substring search over one column. The needle is upper-cased once in the
 * constructor. Each cell byte is folded through a compile-time table that only maps a to z, so no
 * folded copy of the cell is ever made.
 */
#include "RecordFind.h"

#include "cardfile/RecordStore.h"
#include "common/Win1252.h"

#include <algorithm>
#include <array>

namespace {

// a to z become A to Z; every other byte stays.
constexpr std::array<unsigned char, 256> makeFold()
{
    std::array<unsigned char, 256> fold {};
    for (int c = 0; c < 256; ++c)
        fold[size_t(c)] = (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A')
                                                 : static_cast<unsigned char>(c);
    return fold;
}

constexpr std::array<unsigned char, 256> kFold = makeFold();

} // namespace

RecordFind::RecordFind(const QByteArray &text) : m_text(Win1252::upper(text)) { }

bool RecordFind::matches(QByteArrayView cell) const
{
    const qsizetype m = m_text.size();
    const qsizetype n = cell.size();
    // An empty text, or one longer than the cell, never matches.
    if (m == 0 || m > n)
        return false;
    const auto *hay = reinterpret_cast<const unsigned char *>(cell.data());
    const auto *needle = reinterpret_cast<const unsigned char *>(m_text.constData());
    // The first byte is looked for in both cases before the rest is folded.
    const unsigned char first = needle[0];
    // Equals first when first is not A to Z, so the test below then checks one byte value.
    const unsigned char firstSmall
        = (first >= 'A' && first <= 'Z') ? static_cast<unsigned char>(first - 'A' + 'a') : first;
    // One past the last start that leaves room for the whole text: with a 5-byte cell and a 2-byte
    // text, starts 0 to 3 are tried.
    const unsigned char *const end = hay + (n - m) + 1;
    for (const unsigned char *p = hay; p != end; ++p) {
        if (*p != first && *p != firstSmall)
            continue;
        qsizetype k = 1;
        // k starts at 1 because the first byte already matched. The loop stops at the first folded
        // mismatch.
        while (k < m && kFold[p[k]] == needle[k])
            ++k;
        if (k == m)
            return true;
    }
    return false;
}

int RecordFind::findNext(const RecordStore &store, int col, int from, int to) const
{
    if (m_text.isEmpty())
        return 0;
    // Row 0 holds the field names, never a record.
    for (int r = store.nextUsedRow(std::max(1, from)); r <= to; r = store.nextUsedRow(r + 1)) {
        if (matches(store.cellView(col, r)))
            return r;
    }
    return 0;
}
