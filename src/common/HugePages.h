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
// the copy itself. Only the whole pages inside the block are advised; a
// system without huge pages ignores the advice.
namespace HugePages {

constexpr size_t kSize = size_t(2) << 20;

inline void advise(void *data, size_t size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (size < kSize)
        return;
    static const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (uintptr_t(data) + page - 1) & ~(page - 1);
    const uintptr_t end = (uintptr_t(data) + size) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

} // namespace HugePages
