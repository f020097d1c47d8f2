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

// Finds a text's line breaks sixty-four bytes at a time, one bit for each
// line: a CR, or an LF but the one of a CR LF. Blocks are taken in order,
// for a CR at the end of one to pair with an LF at the start of the next.
// Bytes from `limit` on are never read.
class LineBreakScan
{
public:
    static constexpr int kBlock = 64;

    explicit LineBreakScan(const char *limit) : m_limit(limit) { }

    quint64 breaks(const char *p)
    {
        quint64 cr = 0;
        quint64 lf = 0;
#if defined(__SSE2__)
        if (m_limit - p >= kBlock) {
            // Written out four times over: a loop would cost as much
            // again in shifts and counting.
            const auto *v = reinterpret_cast<const __m128i *>(p);
            const __m128i b0 = _mm_loadu_si128(v);
            const __m128i b1 = _mm_loadu_si128(v + 1);
            const __m128i b2 = _mm_loadu_si128(v + 2);
            const __m128i b3 = _mm_loadu_si128(v + 3);
            cr = mask(b0, b1, b2, b3, _mm_set1_epi8('\r'));
            lf = mask(b0, b1, b2, b3, _mm_set1_epi8('\n'));
        } else
#endif
        {
            for (int i = 0; i < kBlock && p + i < m_limit; ++i) {
                cr |= quint64(p[i] == '\r') << i;
                lf |= quint64(p[i] == '\n') << i;
            }
        }
        const quint64 afterCr = (cr << 1) | m_carry;
        m_carry = cr >> 63;
        return cr | (lf & ~afterCr);
    }

private:
#if defined(__SSE2__)
    // Bit i set when byte i of the four times sixteen bytes is c's.
    static quint64 mask(__m128i b0, __m128i b1, __m128i b2, __m128i b3, __m128i c)
    {
        const auto bits
            = [c](__m128i b) { return quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(b, c)))); };
        return bits(b0) | bits(b1) << 16 | bits(b2) << 32 | bits(b3) << 48;
    }
#endif

    const char *m_limit;
    quint64 m_carry = 0;
};
