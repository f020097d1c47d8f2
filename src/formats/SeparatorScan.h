#pragma once

#include <QtGlobal>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Finds where a text may be cut into values for a reader: sixty-four bytes
// are looked at in one go, and the places worth a look come back as a bit
// mask, so the reader goes from one to the next without looking at the
// bytes between. Those places are the separators, the line breaks (CR, LF),
// the Ctrl-Z that ends a text's data, and the other codes up to 26, which
// the reader tells apart by their byte: few texts hold them, and one test
// finds all. Bytes from `limit` on, the end of the text, are never read.
class SeparatorScan
{
public:
    static constexpr int kBlock = 64;

    SeparatorScan(char separator, const char *limit) : m_limit(limit), m_separator(separator)
    {
#if defined(__SSE2__)
        m_pattern = _mm_set1_epi8(separator);
#endif
    }

    // Bit i is set when p[i] is the separator or a code up to 26.
    quint64 marks(const char *p) const
    {
#if defined(__SSE2__)
        if (m_limit - p >= kBlock) {
            const __m128i low = _mm_set1_epi8(26);
            quint64 found = 0;
            for (int i = 0; i < kBlock; i += 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
                // A byte is at most 26 when the smaller of it and 26 is itself.
                const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(bytes, m_pattern),
                    _mm_cmpeq_epi8(_mm_min_epu8(bytes, low), bytes));
                found |= quint64(unsigned(_mm_movemask_epi8(hit))) << i;
            }
            return found;
        }
#endif
        quint64 found = 0;
        for (int i = 0; i < kBlock && p + i < m_limit; ++i)
            found |= quint64(uchar(p[i]) <= 26 || p[i] == m_separator) << i;
        return found;
    }

private:
    const char *m_limit;
    char m_separator;
#if defined(__SSE2__)
    __m128i m_pattern;
#endif
};
