#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

// Large blocks filled at once (a file read whole, the cells of its rows)
// are asked to be backed by huge pages: a few faults of 2 MiB instead of one
// fault for each 4 KiB page, which on a virtual machine costs several times
// the copy itself. The pages the block begins and ends in are advised too:
// the advice changes no byte, and a huge page needs its whole 2 MiB
// advised. A system without huge pages ignores the advice.
namespace HugePages {

constexpr size_t kSize = size_t(2) << 20;

#if defined(__linux__)
// Calls madvise on the pages that hold the block, whole.
inline void adviseWhole(void *data, size_t size, int advice)
{
    static const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = uintptr_t(data) & ~(page - 1);
    const uintptr_t end = (uintptr_t(data) + size + page - 1) & ~(page - 1);
    madvise(reinterpret_cast<void *>(begin), end - begin, advice);
}
#endif

inline void advise(void *data, size_t size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (size >= kSize)
        adviseWhole(data, size, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

// The block is about to be written whole (a file read into it): its pages
// are backed now, in one call, rather than by a fault each as the copy
// reaches them. A kernel without the call leaves them to the faults.
inline void backNow(void *data, size_t size)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (size >= 64 * 1024)
        adviseWhole(data, size, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)size;
#endif
}

} // namespace HugePages
