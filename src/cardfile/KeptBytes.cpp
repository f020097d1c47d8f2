/*
 * Keeps numbered blocks in slots. keep fills the first dead slot before adding one, and release
 * empties live blocks that no cell counts and trims only trailing dead slots, so the number of
 * every live block stays valid. find tries the likely block first, then scans from the newest one.
 */
#include "KeptBytes.h"

#include <algorithm>
#include <functional>
#include <utility>

int KeptBytes::keep(QByteArray bytes)
{
    ++m_live;
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        if (!m_blocks[i].live) {
            m_blocks[i] = { std::move(bytes), 0, true };
            return int(i);
        }
    }
    m_blocks.push_back({ std::move(bytes), 0, true });
    return int(m_blocks.size()) - 1;
}

bool KeptBytes::contains(int block, QByteArrayView value) const
{
    if (block < 0 || size_t(block) >= m_blocks.size() || !m_blocks[size_t(block)].live)
        return false;
    const QByteArray &kept = m_blocks[size_t(block)].bytes;
    const std::less<const char *> before;
    // std::less gives a total order even for pointers into different blocks. The value must lie
    // wholly inside the block, and an empty value never counts.
    return !value.isEmpty() && !before(value.data(), kept.constData())
        && !before(kept.constData() + kept.size(), value.data() + value.size());
}

int KeptBytes::find(QByteArrayView value, int likely) const
{
    if (value.isEmpty())
        return -1;
    if (contains(likely, value))
        return likely;
    for (int b = int(m_blocks.size()) - 1; b >= 0; --b) {
        if (contains(b, value))
            return b;
    }
    return -1;
}

bool KeptBytes::release()
{
    qsizetype total = 0;
    qsizetype used = 0;
    for (Block &k : m_blocks) {
        if (k.live && k.used == 0) {
            k = Block();
            --m_live;
        }
        total += k.bytes.size();
        used += k.used;
    }
    while (!m_blocks.empty() && !m_blocks.back().live)
        m_blocks.pop_back();
    // For example, 1 MiB kept with 300 KiB used leaves 724 KiB unused, which is more than max(300
    // KiB, 256 KiB), so the result is true.
    return total - used > std::max(used, kTrimFloor);
}

qsizetype KeptBytes::usedBytes() const
{
    qsizetype used = 0;
    for (const Block &k : m_blocks)
        used += k.used;
    return used;
}

int KeptBytes::replaceAll(QByteArray gathered)
{
    const qsizetype used = gathered.size();
    clear();
    // The gathered block counts all its bytes as used, so the next release keeps it.
    m_blocks.push_back({ std::move(gathered), used, true });
    m_live = 1;
    return 0;
}

void KeptBytes::clear()
{
    std::vector<Block>().swap(m_blocks);
    m_live = 0;
}

size_t KeptBytes::heapBytes() const
{
    size_t bytes = m_blocks.capacity() * sizeof(Block);
    for (const Block &kept : m_blocks) {
        if (kept.live)
            bytes += size_t(kept.bytes.capacity()) + kBlockOverhead;
    }
    return bytes;
}
