#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The lines of a text file's bytes, each without its end. A line ends with
// CR LF, LF or CR; a break at the very end starts no further line.
class LineReader
{
public:
    explicit LineReader(QByteArrayView bytes)
        : m_pos(bytes.data()), m_end(bytes.data() + bytes.size())
    {
    }

    bool next(QByteArrayView *line)
    {
        if (m_pos >= m_end)
            return false;
        const char *stop = findBreak(m_pos, m_end);
        *line = QByteArrayView(m_pos, stop - m_pos);
        if (stop == m_end)
            m_pos = m_end;
        else if (*stop == '\r' && stop + 1 < m_end && stop[1] == '\n')
            m_pos = stop + 2;
        else
            m_pos = stop + 1;
        return true;
    }

    // Many editors start a text file with a UTF-8 byte-order mark; it
    // belongs to no line.
    static constexpr char Utf8Bom[] = "\xEF\xBB\xBF";
    static QByteArrayView withoutBom(QByteArrayView bytes)
    {
        return bytes.startsWith(Utf8Bom) ? bytes.sliced(3) : bytes;
    }

    // The largest card file read: 1 GiB.
    static constexpr qint64 MaxFileBytes = qint64(1) << 30;
    static QString tooBigText() { return QStringLiteral("le fichier dépasse 1 Go"); }

    // The first CR or LF from p on, or end. One pass looks for both, 16 bytes
    // at a time where the processor allows.
    static const char *findBreak(const char *p, const char *end)
    {
#if defined(__SSE2__)
        if (end - p >= 16) {
            while (end - p > 16) {
                if (const int hits = breaksIn(p))
                    return p + __builtin_ctz(unsigned(hits));
                p += 16;
            }
            // The last 16 bytes, overlapping bytes already looked at.
            const char *last = end - 16;
            const int hits = breaksIn(last);
            return hits ? last + __builtin_ctz(unsigned(hits)) : end;
        }
#endif
        while (p < end && *p != '\r' && *p != '\n')
            ++p;
        return p;
    }

private:
#if defined(__SSE2__)
    // One bit for each of the 16 bytes at p that is a CR or an LF.
    static int breaksIn(const char *p)
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
            _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
    }
#endif

    const char *m_pos;
    const char *m_end;
};
