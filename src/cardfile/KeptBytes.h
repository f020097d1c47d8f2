#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// Blocks of a file's bytes that cells point into instead of each taking an
// allocation, each with how many of its bytes the cells still use. A block
// is known by its number, which stays while the block lives. A block no cell
// uses any more is let go (release()); once most of the kept bytes are
// unused, the store gathers the used ones into one new block (replaceAll()).
class KeptBytes
{
public:
    bool isEmpty() const { return m_live == 0; }
    int blockCount() const { return int(m_blocks.size()); }
    // Keeps `bytes` and returns the block's number.
    int keep(QByteArray bytes);
    const QByteArray &bytes(int block) const { return m_blocks[size_t(block)].bytes; }
    const char *data(int block) const { return m_blocks[size_t(block)].bytes.constData(); }
    // The block `value` lies in, or -1; `likely` is tried first.
    int find(QByteArrayView value, int likely = -1) const;
    bool contains(int block, QByteArrayView value) const;
    // Whether `block` names a block kept now.
    bool contains(int block) const
    {
        return block >= 0 && size_t(block) < m_blocks.size() && m_blocks[size_t(block)].live;
    }

    // Bytes a cell now points at, or no longer does; a cell copied to
    // another row counts twice, as a gathering copies it twice.
    void count(int block, qsizetype bytes) { m_blocks[size_t(block)].used += bytes; }
    void drop(int block, qsizetype bytes) { m_blocks[size_t(block)].used -= bytes; }

    // Lets go of the blocks no cell uses; true when the unused bytes of the
    // others are the greater part (and at least kTrimFloor), so the used
    // ones are better gathered.
    bool release();
    static constexpr qsizetype kTrimFloor = 256 * 1024;
    qsizetype usedBytes() const;
    // Every block makes way for `gathered`, all of it used; its number.
    int replaceAll(QByteArray gathered);
    void clear();

    size_t heapBytes() const;
    // A heap block's bookkeeping beside its bytes (header, NUL, allocator).
    static constexpr size_t kBlockOverhead = 32;

private:
    struct Block
    {
        QByteArray bytes;
        qsizetype used = 0;
        bool live = false;
    };

    // Blocks that went leave their number free for the next one kept.
    std::vector<Block> m_blocks;
    int m_live = 0;
};
