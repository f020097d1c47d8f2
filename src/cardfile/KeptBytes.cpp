#include "KeptBytes.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace {

bool liesIn(const QByteArray &kept, QByteArrayView value)
{
    const std::less<const char *> before;
    return !before(value.data(), kept.constData())
        && !before(kept.constData() + kept.size(), value.data() + value.size());
}

} // namespace

const QByteArray &KeptBytes::keep(QByteArray bytes)
{
    m_blocks.push_back({ std::move(bytes), 0 });
    return m_blocks.back().bytes;
}

void KeptBytes::clear()
{
    std::vector<Block>().swap(m_blocks);
}

QByteArray KeptBytes::valueOf(QByteArrayView value) const
{
    if (value.isEmpty())
        return QByteArray();
    const bool kept = std::any_of(
        m_blocks.begin(), m_blocks.end(), [&](const Block &k) { return liesIn(k.bytes, value); });
    return kept ? QByteArray::fromRawData(value.data(), value.size()) : value.toByteArray();
}

QByteArray KeptBytes::recentValue(QByteArrayView value)
{
    if (m_blocks.empty() || value.isEmpty() || !liesIn(m_blocks.back().bytes, value))
        return QByteArray();
    m_blocks.back().used += value.size();
    return QByteArray::fromRawData(value.data(), value.size());
}

const KeptBytes::Block *KeptBytes::blockOf(const QByteArray &value) const
{
    if (!mayBeKept(value))
        return nullptr;
    const std::less<const char *> before;
    for (auto k = m_blocks.rbegin(); k != m_blocks.rend(); ++k) {
        const char *begin = k->bytes.constData();
        if (!before(value.constData(), begin) && before(value.constData(), begin + k->bytes.size()))
            return &*k;
    }
    return nullptr;
}

KeptBytes::Block *KeptBytes::blockOf(const QByteArray &value)
{
    return const_cast<Block *>(std::as_const(*this).blockOf(value));
}

void KeptBytes::countBytes(const QByteArray &value)
{
    if (Block *block = blockOf(value))
        block->used += value.size();
}

bool KeptBytes::dropBytes(const QByteArray &value)
{
    Block *block = blockOf(value);
    if (!block)
        return false;
    block->used -= value.size();
    return true;
}

bool KeptBytes::drop(const Row &row)
{
    if (m_blocks.empty())
        return false;
    bool dropped = false;
    // A row's values mostly lie in one block: it is tried first.
    Block *last = nullptr;
    const std::less<const char *> before;
    for (const QByteArray &value : row) {
        if (!mayBeKept(value))
            continue;
        if (!last || before(value.constData(), last->bytes.constData())
            || !before(value.constData(), last->bytes.constData() + last->bytes.size()))
            last = blockOf(value);
        if (last) {
            last->used -= value.size();
            dropped = true;
        }
    }
    return dropped;
}

void KeptBytes::trim(std::vector<Row> &rows)
{
    m_blocks.erase(std::remove_if(m_blocks.begin(), m_blocks.end(),
                       [](const Block &k) { return k.used == 0; }),
        m_blocks.end());
    qsizetype total = 0;
    qsizetype used = 0;
    for (const Block &k : m_blocks) {
        total += k.bytes.size();
        used += k.used;
    }
    if (total - used > std::max(used, kTrimFloor))
        gather(rows, used);
}

void KeptBytes::gather(std::vector<Row> &rows, qsizetype used)
{
    QByteArray gathered(used, Qt::Uninitialized);
    char *out = gathered.data();
    for (Row &r : rows) {
        for (QByteArray &value : r) {
            if (!contains(value))
                continue;
            const qsizetype n = value.size();
            std::memcpy(out, value.constData(), size_t(n));
            value = QByteArray::fromRawData(out, n);
            out += n;
        }
    }
    m_blocks.clear();
    m_blocks.push_back({ std::move(gathered), used });
}

size_t KeptBytes::heapBytes() const
{
    size_t bytes = m_blocks.capacity() * sizeof(Block);
    for (const Block &kept : m_blocks)
        bytes += size_t(kept.bytes.capacity()) + kBlockOverhead;
    return bytes;
}
