#pragma once

#include <QtGlobal>

#include <bit>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Finds the separators of a line for a reader that cuts it into values.
// Sixty-four bytes are looked at in one go, and their separators are
// written out from a bit mask eight at a time without a test for each, so
// the values' lengths cost no mispredicted branches. Bytes are read ahead of
// a line's end, never past `limit`, the end of the bytes readable.
class SeparatorScan
{
public:
    // Room `out` needs beyond the separators asked for.
    static constexpr int kSlack = 72;

    SeparatorScan(char separator, const char *limit) : m_limit(limit), m_separator(separator)
    {
#if defined(__SSE2__)
        m_pattern = _mm_set1_epi8(separator);
#endif
    }

    // Writes where the separators in [from, end) lie to `out`, in order,
    // and returns how many it wrote: at least `wanted` when the line holds
    // that many, maybe a few more. It looks no further than `reach` bytes
    // past the first one.
    int find(
        const char *from, const char *end, int wanted, std::ptrdiff_t reach, const char **out) const
    {
        int n = 0;
        const char *stop = end;
        for (const char *block = from; block < stop && n < wanted; block += kBlock) {
            quint64 mask = hits(block) | hits(block + 16) << 16 | hits(block + 32) << 32
                | hits(block + 48) << 48;
            if (end - block < kBlock)
                mask &= (quint64(1) << (end - block)) - 1;
            // Most blocks hold fewer than eight separators: eight go out
            // unconditionally, and the count says how many were there.
            const int count = bitCount(mask);
            const char **const at = out + n;
            for (int i = 0; i < 8; ++i) {
                at[i] = block + std::countr_zero(mask);
                mask &= mask - 1;
            }
            for (int i = 8; i < count; ++i) {
                at[i] = block + std::countr_zero(mask);
                mask &= mask - 1;
            }
            n += count;
            if (n > 0 && stop == end && end - out[0] > reach)
                stop = out[0] + reach;
        }
        return n;
    }

private:
    static constexpr int kBlock = 64;

    // The bits set; without a processor instruction of the baseline for it,
    // the compiler would call a library function.
    static int bitCount(quint64 x)
    {
        x = x - ((x >> 1) & 0x5555555555555555ull);
        x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return int((x * 0x0101010101010101ull) >> 56);
    }

    // One bit for each separator among the 16 bytes from p on.
    quint64 hits(const char *p) const
    {
#if defined(__SSE2__)
        if (m_limit - p >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            return quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, m_pattern))));
        }
#endif
        quint64 mask = 0;
        for (int i = 0; i < 16 && p + i < m_limit; ++i) {
            if (p[i] == m_separator)
                mask |= quint64(1) << i;
        }
        return mask;
    }

    const char *m_limit;
    char m_separator;
#if defined(__SSE2__)
    __m128i m_pattern;
#endif
};
