// Where the store's values lie: the file bytes it keeps and the block of the
// values written by the user, each gathered anew once most of it is unused.
#include "RecordStore.h"

#include <cstring>
#include <utility>

const QByteArray &RecordStore::keep(QByteArray bytes)
{
    // Block numbers must fit a row's field.
    if (m_kept.blockCount() >= kMaxNumbers)
        gatherKept();
    // The stored copy is found by the block number that keep() hands back; any gathering happens
    // before the new block is added.
    return m_kept.bytes(m_kept.keep(std::move(bytes)));
}

void RecordStore::trimKept()
{
    // The steps run in order: the arena shrinks, the kept blocks are gathered when release() asks
    // for it, and then the own bytes are gathered if needed.
    m_arena.shrink();
    if (m_kept.release())
        gatherKept();
    // For example, with 1000 bytes held and 300 used, 700 are unused; they are gathered if 700 is
    // more than both 300 and kTrimFloor.
    if (m_ownBytes.size() - m_ownUsed > std::max(m_ownUsed, kTrimFloor))
        gatherOwn();
}

// Copies each own cell's bytes, page by page and row by row, into a new array of exactly m_ownUsed
// bytes, and points each cell at its new offset. m_ownUsed must equal the total size of the own
// cells.
void RecordStore::gatherOwn()
{
    QByteArray gathered(m_ownUsed, Qt::Uninitialized);
    char *const base = gathered.data();
    qsizetype out = 0;
    for (const auto &page : m_pages) {
        if (!page)
            continue;
        for (Row &r : page->rows) {
            for (quint32 i = 0; i < r.count; ++i) {
                StoredCell &c = r.cells[i];
                if ((c.tag & kKindMask) != kOwn)
                    continue;
                // The size sits in the tag's low bits and the kind in the bits of kKindMask.
                const qsizetype n = c.tag & kSizeMask;
                std::memcpy(base + out, m_ownBytes.constData() + c.at, size_t(n));
                c.at = quint32(out);
                out += n;
            }
        }
    }
    m_ownBytes = std::move(gathered);
}

void RecordStore::gatherKept()
{
    QByteArray gathered(m_kept.usedBytes(), Qt::Uninitialized);
    char *const base = gathered.data();
    qsizetype out = 0;
    for (const auto &page : m_pages) {
        if (!page)
            continue;
        for (Row &r : page->rows) {
            bool kept = false;
            for (quint32 i = 0; i < r.count; ++i) {
                StoredCell &c = r.cells[i];
                // A zero tag is skipped before the kind test, so an empty cell is never copied as
                // kept.
                if (c.tag == 0 || (c.tag & kKindMask) != kKept)
                    continue;
                const qsizetype n = c.tag & kSizeMask;
                // The bytes are read from the row's old block, which replaceAll() has not yet
                // replaced.
                std::memcpy(base + out, m_kept.data(r.block) + c.at, size_t(n));
                c.at = quint32(out);
                out += n;
                kept = true;
            }
            // Numbered after the gathering, below.
            r.block = qint16(kept ? -2 : -1);
        }
    }
    // The new block's number is known only now, so a second pass gives it to the rows marked -2.
    const int block = m_kept.replaceAll(std::move(gathered));
    for (const auto &page : m_pages) {
        if (!page)
            continue;
        for (Row &r : page->rows) {
            if (r.block == -2)
                r.block = qint16(block);
        }
    }
}
