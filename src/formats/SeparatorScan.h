#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The separators of a line, one after the other, for a reader that cuts a
// line into its values. Sixteen bytes are looked at in one go and each of
// their separators is handed out from a bit mask, so a value costs no call
// and no loop of its own. Bytes are read ahead of the line's stop, never
// past `limit`, the end of the bytes readable.
class SeparatorScan
{
public:
    SeparatorScan(const char *from, const char *limit, char separator)
        : m_block(from), m_limit(limit), m_separator(separator)
    {
#if defined(__SSE2__)
        m_pattern = _mm_set1_epi8(separator);
#endif
        m_mask = hits(from);
    }

    // The next separator before `stop`, or null.
    const char *next(const char *stop)
    {
        while (m_mask == 0) {
            m_block += kBlock;
            if (m_block >= stop)
                return nullptr;
            m_mask = hits(m_block);
        }
        const char *hit = m_block + __builtin_ctz(m_mask);
        if (hit >= stop)
            return nullptr;
        m_mask &= m_mask - 1;
        return hit;
    }

private:
    static constexpr int kBlock = 16;

    // One bit for each separator among the bytes from p on, up to 16.
    unsigned hits(const char *p) const
    {
#if defined(__SSE2__)
        if (m_limit - p >= kBlock) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, m_pattern)));
        }
#endif
        unsigned mask = 0;
        for (int i = 0; i < kBlock && p + i < m_limit; ++i) {
            if (p[i] == m_separator)
                mask |= 1u << i;
        }
        return mask;
    }

    const char *m_block;
    const char *m_limit;
    unsigned m_mask = 0;
    char m_separator;
#if defined(__SSE2__)
    __m128i m_pattern;
#endif
};
