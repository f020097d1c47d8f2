/*
 * Hands out cells for the record store from anonymous memory maps, with several rows sharing one
 * chunk. take and tail both carve from the current chunk, and makeChunk makes a new one when none
 * is current, a reserve is pending or the cells do not fit. release counts rows off a chunk and
 * unmaps it with its last row, keeping the slot so the chunk numbers rows hold stay valid. shrink
 * returns a chunk's untaken pages and closes it to further rows.
 */
#include "CellArena.h"

#include "common/HugePages.h"

#include <algorithm>
#include <new>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Shared by every arena and read only when a chunk is made.
bool g_populate = false;

size_t pageSize()
{
    static const size_t size = size_t(sysconf(_SC_PAGESIZE));
    return size;
}

// Rounds up to a multiple of unit: 5000 bytes with 4096-byte pages give 8192.
size_t roundUp(size_t bytes, size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

// A block of huge-page size or more starts on a huge-page boundary, so all
// of it can be backed by huge pages, not only the whole ones inside it.
void *mapAligned(size_t bytes, int flags)
{
    // Mapping kSize less one page extra guarantees a huge-page boundary with bytes after it: if
    // the map starts one page past a boundary B, begin is B+kSize, the kSize-minus-one-page bytes
    // before it are unmapped, and none after.
    const size_t slack = bytes >= HugePages::kSize ? HugePages::kSize - pageSize() : 0;
    void *memory = mmap(nullptr, bytes + slack, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    if (slack == 0)
        return memory;
    const auto at = uintptr_t(memory);
    const uintptr_t begin = (at + HugePages::kSize - 1) & ~(HugePages::kSize - 1);
    if (begin > at)
        munmap(memory, begin - at);
    if (at + slack > begin)
        munmap(reinterpret_cast<void *>(begin + bytes), at + slack - begin);
    return reinterpret_cast<void *>(begin);
}

} // namespace

// The source is left with no chunks and m_current -1, so its destructor unmaps nothing it gave
// away.
CellArena::CellArena(CellArena &&other) noexcept
    : m_chunks(std::move(other.m_chunks)), m_current(std::exchange(other.m_current, -1)),
      m_reserve(std::exchange(other.m_reserve, 0)), m_made(std::exchange(other.m_made, 0))
{
    other.m_chunks.clear();
}

CellArena &CellArena::operator=(CellArena &&other) noexcept
{
    if (this != &other) {
        // This arena's own chunks are unmapped before it takes the other's.
        clear();
        m_chunks = std::move(other.m_chunks);
        other.m_chunks.clear();
        m_current = std::exchange(other.m_current, -1);
        m_reserve = std::exchange(other.m_reserve, 0);
        m_made = std::exchange(other.m_made, 0);
    }
    return *this;
}

CellArena::~CellArena()
{
    clear();
}

void CellArena::setPopulate(bool populate)
{
    g_populate = populate;
}

void CellArena::unmap(Chunk &chunk)
{
    if (chunk.cells)
        munmap(chunk.cells, chunk.mapped);
    chunk = Chunk();
}

void CellArena::makeChunk(size_t count)
{
    // Each chunk at least as large as all before it: few chunks in all.
    count = std::max({ count, m_reserve, m_made });
    // A reserve serves one chunk only.
    m_reserve = 0;
    const size_t bytes = roundUp(count * sizeof(StoredCell), pageSize());
    int flags = MAP_PRIVATE | MAP_ANONYMOUS;
    if (g_populate)
        flags |= MAP_POPULATE;
    void *memory = mapAligned(bytes, flags);
    HugePages::advise(memory, bytes);
    Chunk chunk;
    chunk.cells = static_cast<StoredCell *>(memory);
    chunk.mapped = bytes;
    // m_made counts the cells of all live chunks, whole rounded mappings included; with 4 KiB
    // pages and nothing released, chunks asked for 4096 cells grow as 4096, 4096, 8192, 16384.
    m_made += bytes / sizeof(StoredCell);
    // A slot left by a chunk that went serves again.
    const auto free = std::find_if(
        m_chunks.begin(), m_chunks.end(), [](const Chunk &c) { return c.cells == nullptr; });
    if (free != m_chunks.end()) {
        *free = chunk;
        m_current = int(free - m_chunks.begin());
    } else {
        m_chunks.push_back(chunk);
        m_current = int(m_chunks.size()) - 1;
    }
}

StoredCell *CellArena::tail(quint32 count)
{
    // A new chunk is made when none is current, when reserve() asked for one, or when used plus
    // count would pass the chunk's capacity in cells.
    if (m_current < 0 || m_reserve > 0
        || m_chunks[size_t(m_current)].used + count
            > m_chunks[size_t(m_current)].mapped / sizeof(StoredCell))
        makeChunk(count);
    const Chunk &c = m_chunks[size_t(m_current)];
    return c.cells + c.used;
}

StoredCell *CellArena::take(quint32 count, int *chunk)
{
    // Called for its effect: afterwards the current chunk has room, and the cells returned are the
    // ones tail gave, so a row written there is taken in place.
    tail(count);
    Chunk &c = m_chunks[size_t(m_current)];
    // Fresh pages are zero: the cells start empty.
    StoredCell *cells = c.cells + c.used;
    c.used += count;
    ++c.rows;
    *chunk = m_current;
    return cells;
}

void CellArena::release(int chunk)
{
    Chunk &c = m_chunks[size_t(chunk)];
    // The chunk stays while other rows use it; its slot is kept, nulled by unmap, so the other
    // rows' chunk numbers stay right.
    if (--c.rows > 0)
        return;
    m_made -= c.mapped / sizeof(StoredCell);
    unmap(c);
    if (chunk == m_current)
        m_current = -1;
}

void CellArena::reserve(size_t count)
{
    m_reserve = count;
}

void CellArena::shrink()
{
    if (m_current < 0)
        return;
    Chunk &c = m_chunks[size_t(m_current)];
    if (c.used == 0) {
        m_made -= c.mapped / sizeof(StoredCell);
        unmap(c);
        m_current = -1;
        return;
    }
    // The used cells are rounded to whole pages: 1000 cells are 8000 bytes, so 8192 bytes are kept
    // with 4 KiB pages.
    const size_t keep = roundUp(c.used * sizeof(StoredCell), pageSize());
    if (keep < c.mapped) {
        munmap(reinterpret_cast<char *>(c.cells) + keep, c.mapped - keep);
        m_made -= (c.mapped - keep) / sizeof(StoredCell);
        c.mapped = keep;
    }
    // What is left is full: the next row takes a chunk of its own.
    m_current = -1;
}

void CellArena::clear()
{
    for (Chunk &c : m_chunks)
        unmap(c);
    // Swapping with an empty vector frees its capacity too, which clear() alone would keep.
    std::vector<Chunk>().swap(m_chunks);
    m_current = -1;
    m_reserve = 0;
    m_made = 0;
}

size_t CellArena::heapBytes() const
{
    size_t bytes = m_chunks.capacity() * sizeof(Chunk);
    for (const Chunk &c : m_chunks)
        bytes += c.mapped;
    return bytes;
}
