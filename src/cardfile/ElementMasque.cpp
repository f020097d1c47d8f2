/*
 * Reads and writes one line of a mask description. parse resets the element, takes the class token
 * before the first space, reads X and Y from the first 8 hex characters after it, then reads the
 * fixed-width hex fields of that kind. write checks each value against the width of its field and
 * keeps texts within what reading keeps, then lays the same fields out again, so a written line
 * parses back to the same element. Both directions share the hex table, the bounded slice and the
 * field helpers, and every message is built in French.
 */
#include "ElementMasque.h"

#include "common/Win1252.h"

#include <algorithm>
#include <array>

namespace {

// Each byte maps to its digit value or to -1. Since -1 has every bit set, OR-ing the looked-up
// values gives a negative result as soon as one character is not a hex digit.
constexpr std::array<qint8, 256> makeHexTable()
{
    std::array<qint8, 256> t {};
    for (auto &v : t)
        v = -1;
    for (int c = '0'; c <= '9'; ++c)
        t[size_t(c)] = qint8(c - '0');
    for (int c = 'A'; c <= 'F'; ++c)
        t[size_t(c)] = qint8(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c)
        t[size_t(c)] = qint8(c - 'a' + 10);
    return t;
}

constexpr std::array<qint8, 256> kHex = makeHexTable();
constexpr char kDigits[] = "0123456789ABCDEF";

// A bounded slice: as much of [pos, pos + n) as the view holds.
QByteArrayView part(QByteArrayView v, qsizetype pos, qsizetype n = -1)
{
    // A start at or past the end gives an empty view instead of a failed slice: part("ABCDE", 3,
    // 4) is "DE" and part("ABCDE", 7) is empty.
    if (pos >= v.size())
        return QByteArrayView();
    const qsizetype left = v.size() - pos;
    return v.sliced(pos, n < 0 ? left : std::min(n, left));
}

// Up to 8 hex digits; false for an empty text or any other character.
bool hexValue(QByteArrayView text, quint32 &value)
{
    if (text.isEmpty())
        return false;
    quint32 v = 0;
    int bad = 0;
    for (char c : text) {
        const int d = kHex[uchar(c)];
        bad |= d;
        // The & 0xF keeps the shift well defined for the -1 of a bad character, whose value is
        // thrown away anyway. For example, "1A" gives 0x1A, which is 26.
        v = (v << 4) | quint32(d & 0xF);
    }
    if (bad < 0)
        return false;
    value = v;
    return true;
}

// A fixed-width hex field: every one of its digits must be there.
bool readField(QByteArrayView from, qsizetype pos, qsizetype width, int &out, QString *error)
{
    // A line that ends inside the field gives a shorter view, which the size check refuses: a rest
    // of "00" for a 4-digit field is an error naming "00".
    const QByteArrayView text = part(from, pos, width);
    quint32 v = 0;
    if (text.size() != width || !hexValue(text, v)) {
        if (error)
            *error = ElementMasque::conversionError(text);
        return false;
    }
    out = int(v);
    return true;
}

void appendHex(QByteArray &out, quint32 value, int width)
{
    // The most significant digit comes first and exactly `width` digits are written. Bits above
    // the width are dropped, which is why write checks each value with fits first: 0x1A with width
    // 4 gives "001A".
    for (int shift = (width - 1) * 4; shift >= 0; shift -= 4)
        out.append(kDigits[(value >> shift) & 0xF]);
}

// `what` names the value with its article; feminine names take "comprise".
bool fits(int value, int max, const char *what, QString *error, bool feminine = false)
{
    if (value >= 0 && value <= max)
        return true;
    if (error)
        *error = QStringLiteral("%1 doit être %2 entre 0 et %3 (%4)")
                     .arg(QString::fromUtf8(what),
                         feminine ? QStringLiteral("comprise") : QStringLiteral("compris"))
                     .arg(max)
                     .arg(value);
    return false;
}

bool plainText(QByteArrayView text, bool allowTab, const char *what, QString *error)
{
    for (char c : text) {
        // A line break would split the line when it is read back, and a TAB in a caption would be
        // taken as the start of the label's tail.
        if (c == '\r' || c == '\n' || (!allowTab && c == '\t')) {
            if (error)
                *error = QStringLiteral("%1 ne doit contenir ni tabulation ni saut de ligne")
                             .arg(QLatin1String(what));
            return false;
        }
    }
    return true;
}

// The pixel walk: column by column, 6 characters a pixel (fewer at the very
// end), invalid groups leave their pixel white, the walk stops with the data.
// Only the columns the data reaches take memory: a line claiming 4095 x 4095
// pixels with a few characters of data costs one column.
MaskPicture readPixels(QByteArrayView data, int width, int height)
{
    MaskPicture picture;
    if (width <= 0 || height <= 0)
        return picture;
    // This counts the pixels the data begins, with a trailing partial group counted as one: 130
    // characters reach 22 pixels.
    const qint64 reached = (data.size() + 5) / 6;
    // These are the columns those pixels touch, rounded up and capped by the width: with a height
    // of 10, 22 pixels take 3 columns. The walk stops with the data, so x never reaches `columns`
    // and the index below stays inside the picture.
    const int columns = int(std::min<qint64>(width, (reached + height - 1) / height));
    const char *p = data.data();
    qsizetype left = data.size();
    for (int x = 0; x < width && left > 0; ++x) {
        for (int y = 0; y < height && left > 0; ++y) {
            // The last group may be short, and its fewer digits still form a value: "FF" reads as
            // 0x0000FF.
            const qsizetype n = std::min<qsizetype>(6, left);
            quint32 v = 0;
            int bad = 0;
            for (qsizetype k = 0; k < n; ++k) {
                const int d = kHex[uchar(p[k])];
                bad |= d;
                v = (v << 4) | quint32(d & 0xF);
            }
            p += n;
            left -= n;
            // A bad group leaves its pixel as it was, which is white once the picture exists.
            if (bad < 0)
                continue;
            // The picture is made at the first readable group, so data in which no group reads
            // leaves it null.
            if (picture.isNull())
                picture = MaskPicture::white(columns, height);
            // BBGGRR on disk; 0xFFRRGGBB in memory.
            const quint32 rgb
                = 0xFF000000u | ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
            picture.pixels[size_t(y) * size_t(columns) + size_t(x)] = rgb;
        }
    }
    return picture;
}

} // namespace

MaskPicture MaskPicture::white(int width, int height)
{
    MaskPicture p;
    // Negative sizes become 0, which gives no pixels and so a null picture.
    p.width = std::max(0, width);
    p.height = std::max(0, height);
    p.pixels.assign(size_t(p.width) * size_t(p.height), White);
    return p;
}

QString ElementMasque::conversionError(QByteArrayView text)
{
    return QStringLiteral("'$%1' n'est pas une valeur entière correcte")
        .arg(Win1252::toUnicode(text.toByteArray()));
}

QString ElementMasque::invalidNameError(QByteArrayView name)
{
    return QStringLiteral("''%1'' n'est pas un nom de composant correct")
        .arg(Win1252::toUnicode(name.toByteArray()));
}

QString ElementMasque::duplicateNameError(QByteArrayView name)
{
    return QStringLiteral("Un composant nommé %1 existe déjà")
        .arg(Win1252::toUnicode(name.toByteArray()));
}

int ElementMasque::styleCode(bool bold, bool underline, bool italic, bool strikeOut)
{
    // Bold and italic together count 2, for example, so the result is 0.
    if (int(bold) + int(underline) + int(italic) + int(strikeOut) != 1)
        return 0;
    return bold ? 1 : underline ? 2 : italic ? 3 : 4;
}

bool ElementMasque::isValidName(QByteArrayView name)
{
    if (name.isEmpty())
        return false;
    // Only ASCII letters, digits and underscore pass, so any byte above 127 fails.
    auto letter
        = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(name.front()))
        return false;
    return std::all_of(
        name.begin() + 1, name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

ElementMasque::ParseResult ElementMasque::parse(
    QByteArrayView line, ElementMasque &e, QString *error)
{
    // The reset keeps nothing of an earlier line; on failure the element holds only the fields
    // read up to that point.
    e = ElementMasque();
    // Without a space the token is empty and the whole line is the remainder.
    const qsizetype space = line.indexOf(' ');
    const QByteArrayView token = space < 0 ? QByteArrayView() : line.first(space);
    // Only MaxLineData characters after the space are looked at, and anything beyond them is
    // ignored.
    const QByteArrayView rest = part(line, space + 1, MaxLineData);

    // The position is read before the token is looked at, so a line with an unknown token and a
    // bad position is an Error, not Skipped.
    if (!readField(rest, 0, 4, e.X, error) || !readField(rest, 4, 4, e.Y, error))
        return ParseResult::Error;
    const QByteArrayView kind = part(rest, 8);

    if (token == "TLabel") {
        e.Genre = GenreElement::Libelle;
        // A label without a TAB reads its whole kind part as the tail.
        const qsizetype tab = kind.indexOf('\t');
        e.Texte = tab < 0 ? QByteArray() : kind.first(tab).toByteArray();
        // The tail holds 2 hex digits of font size, one decimal style digit, 8 hex digits of
        // colour and then the face name; only MaxTail characters of it are read.
        const QByteArrayView tail = part(kind, tab + 1, MaxTail);
        if (!readField(tail, 0, 2, e.TaillePolice, error))
            return ParseResult::Error;
        const QByteArrayView style = part(tail, 2, 1);
        if (style.isEmpty() || style.front() < '0' || style.front() > '9') {
            if (error)
                *error = conversionError(style);
            return ParseResult::Error;
        }
        e.StylePolice = style.front() - '0';
        // A digit from 5 to 9 is no error: it is read as no style.
        if (e.StylePolice > 4)
            e.StylePolice = 0;
        int colour = 0;
        if (!readField(tail, 3, 8, colour, error))
            return ParseResult::Error;
        e.CouleurPolice = quint32(colour);
        e.NomPolice = part(tail, 11).toByteArray();
        return ParseResult::Element;
    }
    if (token == "TEdit") {
        e.Genre = GenreElement::ChampTexte;
        if (!readField(kind, 0, 3, e.Largeur, error))
            return ParseResult::Error;
        e.NomChamp = part(kind, 3, MaxTail).toByteArray();
        if (!isValidName(e.NomChamp)) {
            if (error)
                *error = invalidNameError(e.NomChamp);
            return ParseResult::Error;
        }
        return ParseResult::Element;
    }
    if (token == "TShape") {
        // Only '1' makes a filled line. Any other character, including the '2' that write puts
        // out, makes a rectangle.
        e.Plein = !kind.isEmpty() && kind.front() == '1';
        e.Genre = e.Plein ? GenreElement::Ligne : GenreElement::Rectangle;
        if (!readField(kind, 1, 4, e.Largeur, error) || !readField(kind, 5, 4, e.Hauteur, error))
            return ParseResult::Error;
        return ParseResult::Element;
    }
    if (token == "TImage") {
        // An image with nothing after its position is a picture field with the fixed 105 x 105
        // size; write puts out no size for it.
        if (kind.isEmpty()) {
            e.Genre = GenreElement::ChampImage;
            e.Largeur = e.Hauteur = 105;
            return ParseResult::Element;
        }
        e.Genre = GenreElement::Image;
        if (!readField(kind, 0, 3, e.Largeur, error) || !readField(kind, 3, 3, e.Hauteur, error))
            return ParseResult::Error;
        // The pixel data starts after the two 3-digit sizes.
        e.Pixels = readPixels(part(kind, 6), e.Largeur, e.Hauteur);
        return ParseResult::Element;
    }
    // The token is unknown but the position read, so the line is passed over.
    return ParseResult::Skipped;
}

bool ElementMasque::write(QByteArray *line, QString *error) const
{
    // X and Y take 4 hex digits each, so each must lie between 0 and 0xFFFF.
    if (!fits(X, 0xFFFF, "X", error) || !fits(Y, 0xFFFF, "Y", error))
        return false;
    QByteArray out;
    switch (Genre) {
    case GenreElement::Libelle:
        if (!plainText(Texte, false, "Le texte", error)
            || !plainText(NomPolice, true, "Le nom de la police", error)
            || !fits(TaillePolice, 0xFF, "La taille de la police", error, true)
            || !fits(StylePolice, 4, "Le style de la police", error))
            return false;
        // The face name ends the 1024 characters read after the TAB.
        if (NomPolice.size() > MaxTail - 11) {
            if (error)
                *error = QStringLiteral("Le nom de la police est trop long");
            return false;
        }
        out = "TLabel ";
        break;
    case GenreElement::ChampTexte:
        // A 3-digit hex field holds values from 0 to 0xFFF.
        if (!fits(Largeur, 0xFFF, "La largeur", error, true))
            return false;
        // Reading keeps only MaxTail characters of the name, so a longer name would come back cut
        // short.
        if (!isValidName(NomChamp) || NomChamp.size() > MaxTail) {
            if (error)
                *error = invalidNameError(NomChamp);
            return false;
        }
        out = "TEdit ";
        break;
    case GenreElement::Ligne:
    case GenreElement::Rectangle:
        if (!fits(Largeur, 0xFFFF, "La largeur", error, true)
            || !fits(Hauteur, 0xFFFF, "La hauteur", error, true))
            return false;
        out = "TShape ";
        break;
    case GenreElement::Image:
        // Width and height take 3 hex digits each. MaxPicturePixels works out to (1048576 - 14) /
        // 6 = 174760, where the 14 characters are X, Y and the two sizes.
        if (!fits(Largeur, 0xFFF, "La largeur", error, true)
            || !fits(Hauteur, 0xFFF, "La hauteur", error, true))
            return false;
        // Reading keeps MaxLineData characters after the token's space: a
        // larger picture would come back with its last columns white.
        if (!Pixels.isNull() && qint64(Largeur) * Hauteur > MaxPicturePixels) {
            if (error)
                *error = QStringLiteral("Une image ne peut dépasser %1 pixels (%2 x %3)")
                             .arg(MaxPicturePixels)
                             .arg(Largeur)
                             .arg(Hauteur);
            return false;
        }
        out = "TImage ";
        break;
    // A picture field writes only its position, which reads back as a picture field.
    case GenreElement::ChampImage:
        out = "TImage ";
        break;
    }
    appendHex(out, quint32(X), 4);
    appendHex(out, quint32(Y), 4);

    switch (Genre) {
    case GenreElement::Libelle:
        // The TAB is written even for an empty caption, because without it parse would take the
        // caption as the tail.
        out += Texte;
        out += '\t';
        appendHex(out, quint32(TaillePolice), 2);
        // fits has kept the style within 0..4, so it fits in one decimal digit.
        out += char('0' + StylePolice);
        appendHex(out, CouleurPolice, 8);
        out += NomPolice;
        break;
    case GenreElement::ChampTexte:
        appendHex(out, quint32(Largeur), 3);
        out += NomChamp;
        break;
    case GenreElement::Ligne:
    case GenreElement::Rectangle:
        out += Genre == GenreElement::Ligne ? '1' : '2';
        appendHex(out, quint32(Largeur), 4);
        appendHex(out, quint32(Hauteur), 4);
        break;
    case GenreElement::Image: {
        appendHex(out, quint32(Largeur), 3);
        appendHex(out, quint32(Hauteur), 3);
        if (Pixels.isNull())
            break;
        // The picture at the top-left corner of a white canvas of the
        // element's size, column by column, each pixel as BBGGRR.
        const qsizetype start = out.size();
        // The whole pixel run is sized at once and filled through a pointer: 2 x 3 pixels take 36
        // characters.
        out.resize(start + qsizetype(Largeur) * Hauteur * 6);
        char *p = out.data() + start;
        for (int x = 0; x < Largeur; ++x) {
            for (int y = 0; y < Hauteur; ++y) {
                // Pixels outside the picture, as with one read narrower than its element, are
                // written white, so the line always holds Largeur x Hauteur groups.
                const quint32 rgb = (x < Pixels.width && y < Pixels.height) ? Pixels.pixel(x, y)
                                                                            : MaskPicture::White;
                // This turns 0xFFRRGGBB into BBGGRR and drops the alpha byte, the reverse of the
                // swap in readPixels.
                const quint32 bgr = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
                for (int shift = 20; shift >= 0; shift -= 4)
                    *p++ = kDigits[(bgr >> shift) & 0xF];
            }
        }
        break;
    }
    case GenreElement::ChampImage:
        break;
    }
    *line = std::move(out);
    return true;
}
