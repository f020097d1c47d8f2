#include "Win1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>

namespace Win1252 {

namespace {

// Windows-1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined; they map to the
// C1 controls of the same code so that every byte survives a round trip.
bool isUndefined(unsigned char c)
{
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

} // namespace

QString toUnicode(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    bool plain = std::none_of(bytes.cbegin(), bytes.cend(),
                              [](char c) { return isUndefined(static_cast<unsigned char>(c)); });
    if (plain)
        return decoder.decode(bytes);
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        auto u = static_cast<unsigned char>(c);
        if (isUndefined(u))
            out += QChar(u);
        else
            out += decoder.decode(QByteArrayView(&c, 1));
    }
    return out;
}

QByteArray fromUnicode(const QString &text)
{
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return text.toLatin1();
    QByteArray out;
    out.reserve(text.size());
    // Encode character by character so that the C1 stand-ins and unmappable
    // characters are handled alike.
    qsizetype start = 0;
    auto flush = [&](qsizetype end) {
        if (end > start)
            out += encoder.encode(QStringView(text).mid(start, end - start));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t u = text.at(i).unicode();
        if (u < 0x100 && isUndefined(static_cast<unsigned char>(u))) {
            flush(i);
            out += static_cast<char>(u);
            start = i + 1;
        }
    }
    flush(text.size());
    return out;
}

QByteArray trimmed(const QByteArray &bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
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

int compare(const QByteArray &a, const QByteArray &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    if (n > 0) {
        int r = std::memcmp(a.constData(), b.constData(), static_cast<size_t>(n));
        if (r != 0)
            return r < 0 ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace Win1252
