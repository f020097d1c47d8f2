#pragma once

#include <QtGlobal>

#include <cstddef>
#include <vector>

// One cell of the record store, 8 bytes: where its value lies and how long
// it is, the value's kind in the two top bits of `tag` (see RecordStore).
struct StoredCell
{
    quint32 at = 0;
    quint32 tag = 0;
};

// Memory for the cells of the rows a file fills, taken in chunks so a
// thousand rows cost one allocation instead of a thousand. A chunk lives
// while a row uses it; rows that grow or go leave their slots unused until
// the whole chunk goes. Large chunks come straight from the system, asked
// to be backed by huge pages.
class CellArena
{
public:
    CellArena() = default;
    CellArena(CellArena &&other) noexcept;
    CellArena &operator=(CellArena &&other) noexcept;
    CellArena(const CellArena &) = delete;
    CellArena &operator=(const CellArena &) = delete;
    ~CellArena();

    // A reader asked for room enough to be worth a chunk, or one has room
    // left: rows take their cells from here rather than arrays of their own.
    bool isOpen() const { return m_reserve >= kMinChunkCells || m_current >= 0; }
    // Below this, a chunk would waste more than it saves.
    static constexpr size_t kMinChunkCells = 4096;

    // Room for `count` cells, zeroed; `chunk` tells which chunk holds them,
    // for release().
    StoredCell *take(quint32 count, int *chunk);
    // Room for `count` cells, zeroed, where the next take() of at most that
    // many begins: a reader writes a row's cells there before it knows how
    // many the row keeps. Cells written past what it then takes must be
    // zeroed again.
    StoredCell *tail(quint32 count);
    // A row no longer uses the cells it took from `chunk`.
    void release(int chunk);
    // The next chunk made holds at least `count` cells: a reader that knows
    // how many cells it sets asks for them at once.
    void reserve(size_t count);
    // The part of the last chunk no row took goes back to the system.
    void shrink();
    void clear();
    size_t heapBytes() const;
    int chunkCount() const { return int(m_chunks.size()); }

    // Whether chunks are backed as soon as made (MAP_POPULATE): page faults
    // at once instead of one by one. For measurements.
    static void setPopulate(bool populate);

private:
    struct Chunk
    {
        StoredCell *cells = nullptr;
        size_t mapped = 0; // bytes
        size_t used = 0; // cells taken
        int rows = 0;
    };
    void makeChunk(size_t count);
    static void unmap(Chunk &chunk);

    std::vector<Chunk> m_chunks;
    int m_current = -1;
    size_t m_reserve = 0;
    size_t m_made = 0;
};
