#include "Utf8Text.h"

#include "common/Win1252.h"

#include <QString>

#include <algorithm>
#include <cstring>

namespace {

bool isContinuation(uchar b)
{
    return (b & 0xC0) == 0x80;
}

// The length of the valid sequence at p, or 0.
qsizetype validSequence(const uchar *p, const uchar *end)
{
    const uchar b = p[0];
    qsizetype n = 0;
    uchar low = 0x80;
    uchar high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0)
            low = 0xA0; // overlong
        else if (b == 0xED)
            high = 0x9F; // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0)
            low = 0x90; // overlong
        else if (b == 0xF4)
            high = 0x8F; // above U+10FFFF
    } else {
        return 0;
    }
    if (end - p < n || p[1] < low || p[1] > high)
        return 0;
    for (qsizetype i = 2; i < n; ++i) {
        if (!isContinuation(p[i]))
            return 0;
    }
    return n;
}

bool isAscii(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; });
}

} // namespace

bool Utf8Text::startsWithBom(QByteArrayView data)
{
    return data.startsWith("\xEF\xBB\xBF");
}

QByteArrayView Utf8Text::withoutBom(QByteArrayView data)
{
    return startsWithBom(data) ? data.sliced(3) : data;
}

namespace {

// The kind of the bytes before the first `stop`; with no stop, of all.
template<bool HasStop> Utf8Text::Kind kindBefore(QByteArrayView data, uchar stop)
{
    const auto *p = reinterpret_cast<const uchar *>(data.data());
    const uchar *end = p + data.size();
    // A byte of a word equal to `stop` leaves a zero byte in their exclusive
    // or, and a zero byte sets its top bit in (x - 0x0101...) & ~x.
    const quint64 stops = 0x0101010101010101ull * stop;
    bool nonAscii = false;
    while (p < end) {
        // Eight ASCII bytes at a time.
        if (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            quint64 marks = word;
            if constexpr (HasStop) {
                const quint64 x = word ^ stops;
                marks |= (x - 0x0101010101010101ull) & ~x;
            }
            if ((marks & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        if (HasStop && *p == stop)
            break;
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const qsizetype n = validSequence(p, end);
        if (n == 0)
            return Utf8Text::Kind::Other;
        nonAscii = true;
        p += n;
    }
    return nonAscii ? Utf8Text::Kind::Utf8 : Utf8Text::Kind::Ascii;
}

} // namespace

Utf8Text::Kind Utf8Text::kind(QByteArrayView data)
{
    return kindBefore<false>(data, 0);
}

Utf8Text::Kind Utf8Text::kindUpTo(QByteArrayView data, char stop)
{
    return kindBefore<true>(data, uchar(stop));
}

qsizetype Utf8Text::bytesOfChars(QByteArrayView text, qsizetype chars)
{
    if (chars >= text.size())
        return text.size();
    qsizetype seen = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isContinuation(uchar(text[i])) && seen++ == chars)
            return i;
    }
    return text.size();
}

QByteArray Utf8Text::toWin1252(QByteArrayView text, int &replaced)
{
    if (isAscii(text))
        return text.toByteArray();
    const QString unicode = QString::fromUtf8(text);
    const QByteArray bytes = Win1252::fromUnicode(unicode);
    // Every character Windows-1252 lacks became a "?" of its own.
    replaced += int(bytes.count('?') - unicode.count(QLatin1Char('?')));
    return bytes;
}
