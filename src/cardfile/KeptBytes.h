#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// Blocks of a file's bytes that cells point into instead of each taking an
// allocation, with how many of each block's bytes the cells still use. A
// block no cell uses any more is let go; once most of the kept bytes are
// unused, the used ones are gathered into one new block (see trim()).
//
// Values pointing into kept bytes have no capacity of their own: that is how
// they are told apart from values with bytes of their own.
class KeptBytes
{
public:
    using Row = std::vector<QByteArray>;

    bool isEmpty() const { return m_blocks.empty(); }
    // Keeps `bytes` and returns the kept copy.
    const QByteArray &keep(QByteArray bytes);
    void clear();

    bool contains(const QByteArray &value) const { return mayBeKept(value) && blockOf(value); }
    // A value pointing at `value` when it lies in kept bytes, a copy otherwise;
    // not yet counted.
    QByteArray valueOf(QByteArrayView value) const;
    // A value pointing at `value` when it lies in the block kept last, counted;
    // a null value otherwise.
    QByteArray recentValue(QByteArrayView value);

    // Counts a value now held in a cell, or one a cell no longer holds; a
    // cell copied to another row counts twice, as a gathering copies it twice.
    void count(const QByteArray &value)
    {
        if (mayBeKept(value))
            countBytes(value);
    }
    bool drop(const QByteArray &value) { return mayBeKept(value) && dropBytes(value); }
    bool drop(const Row &row);

    // Lets go of blocks no cell points into, and gathers the used bytes into
    // one block once the unused ones are the greater part (and at least
    // kTrimFloor bytes), pointing the rows' values at it.
    void trim(std::vector<Row> &rows);
    static constexpr qsizetype kTrimFloor = 256 * 1024;

    size_t heapBytes() const;
    // A heap block's bookkeeping beside its bytes (header, NUL, allocator).
    static constexpr size_t kBlockOverhead = 32;

private:
    struct Block
    {
        QByteArray bytes;
        qsizetype used = 0;
    };

    // Values with bytes of their own have a capacity; only values pointing
    // into kept bytes or a static table have none.
    static bool mayBeKept(const QByteArray &value)
    {
        return value.capacity() == 0 && !value.isEmpty();
    }
    Block *blockOf(const QByteArray &value);
    const Block *blockOf(const QByteArray &value) const;
    void countBytes(const QByteArray &value);
    bool dropBytes(const QByteArray &value);
    void gather(std::vector<Row> &rows, qsizetype used);

    std::vector<Block> m_blocks;
};
