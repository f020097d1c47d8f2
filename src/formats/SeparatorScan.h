#pragma once

#include <QtGlobal>

#if defined(__SSE2__)
#include <emmintrin.h>

namespace ScanBits {
// Bit i set when hit() marks byte i of the 64 bytes at p: written out four
// times over, as a loop would cost as much again in shifts and counting.
template<class Hit> quint64 of64(const char *p, Hit hit)
{
    const auto *v = reinterpret_cast<const __m128i *>(p);
    const auto bits
        = [&](int i) { return quint64(unsigned(_mm_movemask_epi8(hit(_mm_loadu_si128(v + i))))); };
    return bits(0) | bits(1) << 16 | bits(2) << 32 | bits(3) << 48;
}
} // namespace ScanBits
#endif

// Finds where a text may be cut into values for a reader: sixty-four bytes
// are looked at in one go, and the places worth a look come back as bit
// masks, so the reader goes from one to the next without looking at the
// bytes between. Those places are the separators, in a mask of their own,
// and the codes up to 26: the line breaks (CR, LF), the Ctrl-Z that ends a
// text's data and the others, which the reader tells apart by their byte
// (few texts hold them, and one test finds all). Bytes from `limit` on, the
// end of the text, are never read.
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

    // Bit i of `separators` is set when p[i] is the separator, of `codes`
    // when p[i] is another code up to 26 (a tab separates, it is no code).
    struct Marks
    {
        quint64 separators = 0;
        quint64 codes = 0;
    };
    Marks split(const char *p) const
    {
        Marks found;
#if defined(__SSE2__)
        if (m_limit - p >= kBlock) {
            const __m128i low = _mm_set1_epi8(26);
            const __m128i separator = m_pattern;
            found.separators = ScanBits::of64(
                p, [separator](__m128i bytes) { return _mm_cmpeq_epi8(bytes, separator); });
            // A byte is at most 26 when the smaller of it and 26 is itself.
            found.codes = ScanBits::of64(p,
                [low](__m128i bytes) { return _mm_cmpeq_epi8(_mm_min_epu8(bytes, low), bytes); });
            found.codes &= ~found.separators;
            return found;
        }
#endif
        for (int i = 0; i < kBlock && p + i < m_limit; ++i) {
            found.separators |= quint64(p[i] == m_separator) << i;
            found.codes |= quint64(uchar(p[i]) <= 26 && p[i] != m_separator) << i;
        }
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
            const __m128i crs = _mm_set1_epi8('\r');
            const __m128i lfs = _mm_set1_epi8('\n');
            cr = ScanBits::of64(p, [crs](__m128i bytes) { return _mm_cmpeq_epi8(bytes, crs); });
            lf = ScanBits::of64(p, [lfs](__m128i bytes) { return _mm_cmpeq_epi8(bytes, lfs); });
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
    const char *m_limit;
    quint64 m_carry = 0;
};
