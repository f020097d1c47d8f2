/*
 * Converts between Windows-1252 bytes and QString through a 256-entry table built once on first
 * use. It also offers byte-level trim, upper-case and compare helpers that ignore the locale.
 */
#include "Win1252.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace Win1252 {

namespace {

// The 256 characters of the code page, decoded once with Qt's converter.
// Windows-1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined; they map to the
// C1 controls of the same code so that every byte survives a round trip.
struct Table
{
    char16_t toUnicode[256];
    QHash<char16_t, char> fromUnicode;

    Table()
    {
        QStringDecoder decoder("windows-1252");
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            // Without a windows-1252 converter, s stays empty and each byte maps to the code point
            // of the same value.
            QString s = decoder.isValid() ? decoder.decode(QByteArrayView(&c, 1)) : QString();
            const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
            char16_t u = (s.size() == 1 && !undefined) ? s.at(0).unicode() : char16_t(b);
            // A replacement character from the decoder also falls back to the byte's own code.
            if (u == 0xFFFD)
                u = char16_t(b);
            toUnicode[b] = u;
            // The reverse map is built from the same loop. If two bytes gave the same character,
            // the later byte would overwrite the earlier one.
            fromUnicode.insert(u, c);
        }
    }
};

const Table &table()
{
    static const Table t;
    return t;
}

} // namespace

QString toUnicode(const QByteArray &bytes)
{
    const Table &t = table();
    // Each byte gives exactly one UTF-16 unit, so the string has the byte count as its length.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(t.toUnicode[static_cast<unsigned char>(bytes[i])]);
    return out;
}

QByteArray fromUnicode(const QString &text)
{
    const Table &t = table();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        // A surrogate pair is one character outside the 16-bit range and gives a single '?'. A
        // lone surrogate goes on to the lookup, finds nothing there, and also becomes '?'.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size()
            && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            out += '?';
            continue;
        }
        // Below 0x80 the code page matches ASCII, so the hash lookup is skipped.
        if (u < 0x80) {
            out += char(u);
            continue;
        }
        const auto it = t.fromUnicode.constFind(u);
        out += it != t.fromUnicode.constEnd() ? it.value() : '?';
    }
    return out;
}

QByteArray trimmed(const QByteArray &bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    // The cast to unsigned keeps bytes at 0x80 and above from being stripped where char is signed
    // and would read as negative.
    while (begin < end && static_cast<unsigned char>(bytes.at(begin)) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(bytes.at(end - 1)) <= 32)
        --end;
    return bytes.mid(begin, end - begin);
}

QByteArray upper(const QByteArray &bytes)
{
    QByteArray out = bytes;
    for (char &c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

int compare(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    if (n > 0) {
        // memcmp compares as unsigned bytes; its result is reduced to -1 or 1. When one text is a
        // prefix of the other, the shorter one comes first: "AB" before "ABC".
        int r = std::memcmp(a.data(), b.data(), static_cast<size_t>(n));
        if (r != 0)
            return r < 0 ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace Win1252
