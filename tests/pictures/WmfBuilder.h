/*
 * Builds old-format Windows metafiles in memory for the tests. Each call appends one finished
 * record: a four-byte length in 16-bit words, a two-byte function number, then the parameters,
 * mostly in reverse order of the drawing call. bytes() writes an optional 22-byte placeable header
 * with its checksum, an 18-byte standard header whose size and largest-record fields are counted
 * from the stored records, those records, and a three-word end record. recordStarts() gives each
 * one's offset in that layout. Colours and bitmaps are encoded with EmfBuilder's helpers.
 */
#pragma once

#include "EmfBuilder.h"
#include "LittleEndian.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QtEndian>

#include <initializer_list>

// Writes old Windows metafiles record by record, for the tests and
// benchmarks: a placeable header whose box is given in units of `unitsPerInch`
// (none when the box is empty), the standard header, the records, the end
// record. Parameters are given in the order of the drawing call; records keep
// them in reverse, as the format does.
class WmfBuilder
{
public:
    // Function numbers. record() writes the chosen one after the length, and any other 16-bit
    // number can be passed instead, as 0x0999 is in the tests.
    enum Function : quint16 {
        SetBkMode = 0x0102,
        SetMapMode = 0x0103,
        SetPolyFillMode = 0x0106,
        SetBkColor = 0x0201,
        SetTextColor = 0x0209,
        SetWindowOrg = 0x020B,
        SetWindowExt = 0x020C,
        LineTo = 0x0213,
        MoveTo = 0x0214,
        SaveDC = 0x001E,
        RestoreDC = 0x0127,
        SelectObject = 0x012D,
        SetTextAlign = 0x012E,
        DeleteObject = 0x01F0,
        ExcludeClipRect = 0x0415,
        IntersectClipRect = 0x0416,
        Ellipse = 0x0418,
        Rectangle = 0x041B,
        RoundRect = 0x061C,
        Arc = 0x0817,
        Pie = 0x081A,
        Chord = 0x0830,
        Polygon = 0x0324,
        Polyline = 0x0325,
        PolyPolygon = 0x0538,
        TextOut = 0x0521,
        ExtTextOut = 0x0A32,
        StretchDib = 0x0F43,
        CreatePenIndirect = 0x02FA,
        CreateFontIndirect = 0x02FB,
        CreateBrushIndirect = 0x02FC,
    };

    // A box of zero width and height, the default, writes no placeable header. unitsPerInch 96
    // puts the box in pixels; 1440 puts it in twips.
    explicit WmfBuilder(const QRect &box = QRect(), int unitsPerInch = 96)
        : m_box(box), m_unitsPerInch(unitsPerInch)
    {
    }

    // Little-endian 16-bit fields.
    static QByteArray words(std::initializer_list<qint64> values)
    {
        // Each value becomes one two-byte little-endian word, in argument order.
        return LittleEndian::words(values);
    }
    static QByteArray color(const QColor &c)
    {
        // The same packing as EmfBuilder::colorRef, split into a low word of red and green and a
        // high word of blue: kBlue gives 0, then 200.
        const qint64 ref = EmfBuilder::colorRef(c);
        return words({ ref & 0xFFFF, ref >> 16 });
    }

    // Any record: its parameters are padded to two bytes.
    WmfBuilder &record(quint16 function, QByteArray params = QByteArray())
    {
        // Parameters are padded to an even length so the record length can be counted in words.
        if (params.size() % 2)
            params.append('\0');
        // The length counts two words for itself and one for the function, as well as the
        // parameters: a value() record is 3 + 1 = 4 words, 8 bytes.
        m_records.append(
            LittleEndian::dwords({ 3 + params.size() / 2 }) + words({ function }) + params);
        return *this;
    }

    // One 16-bit parameter, such as a mode or an object slot. The tests select slots numbered from
    // 0 in the order the objects were created.
    WmfBuilder &value(quint16 function, qint64 v) { return record(function, words({ v })); }
    // A point or an extent: x, y.
    WmfBuilder &point(quint16 function, qint64 x, qint64 y)
    {
        // y is stored before x.
        return record(function, words({ y, x }));
    }
    WmfBuilder &box(quint16 function, const QRect &r) { return record(function, boxWords(r)); }
    WmfBuilder &arc(quint16 function, const QRect &r, QPoint start, QPoint end)
    {
        // End point, then start point, then the box, each with y before x and the box bottom
        // first.
        return record(function, words({ end.y(), end.x(), start.y(), start.x() }) + boxWords(r));
    }
    WmfBuilder &roundRect(const QRect &r, QSize corner)
    {
        // Corner height, then corner width, then the box.
        return record(RoundRect, words({ corner.height(), corner.width() }) + boxWords(r));
    }
    // A colour as a record's only parameter, as SetBkColor and SetTextColor take it.
    WmfBuilder &colour(quint16 function, const QColor &c) { return record(function, color(c)); }
    WmfBuilder &pen(int style, int width, const QColor &c)
    {
        // Style, width, a zero word, then the colour's two words.
        return record(CreatePenIndirect, words({ style, width, 0 }) + color(c));
    }
    WmfBuilder &brush(int style, const QColor &c, int hatch = 0)
    {
        // Style, the colour's two words, then the hatch number.
        return record(CreateBrushIndirect, words({ style }) + color(c) + words({ hatch }));
    }
    // The face name in Windows-1252 bytes.
    WmfBuilder &font(
        int height, int weight, bool italic, bool underline, const QByteArray &face, int width = 0)
    {
        // Height, width, two zero words, then the weight.
        QByteArray params = words({ height, width, 0, 0, weight });
        // One byte each for italic and underline, then six zero bytes.
        params.append(char(italic)).append(char(underline)).append(QByteArray(6, '\0'));
        // The face ends with one zero byte; when the total is odd, record() adds another.
        params.append(face).append('\0');
        return record(CreateFontIndirect, params);
    }
    WmfBuilder &poly(quint16 function, const QList<QPoint> &points)
    {
        // The count, then each point with x before y. Point lists are not reversed.
        QByteArray params = words({ points.size() });
        for (const QPoint &p : points)
            params.append(words({ p.x(), p.y() }));
        return record(function, params);
    }
    WmfBuilder &polyPolygon(const QList<QList<QPoint>> &polygons)
    {
        // The polygon count, one count per polygon, then every point in order.
        QByteArray params = words({ polygons.size() });
        for (const auto &p : polygons)
            params.append(words({ p.size() }));
        for (const auto &polygon : polygons) {
            for (const QPoint &p : polygon)
                params.append(words({ p.x(), p.y() }));
        }
        return record(PolyPolygon, params);
    }
    // TextOut: Windows-1252 bytes.
    WmfBuilder &textOut(QPoint at, QByteArray text)
    {
        // The length written is the byte count before padding: a 13-byte string is stored as 14
        // bytes with length 13.
        const qint64 length = text.size();
        if (text.size() % 2)
            text.append('\0');
        // Length, the padded text, then the start point's y and x after the text.
        return record(TextOut, words({ length }) + text + words({ at.y(), at.x() }));
    }
    WmfBuilder &extTextOut(QPoint at, QByteArray text, const QList<int> &advances = {})
    {
        const qint64 length = text.size();
        if (text.size() % 2)
            text.append('\0');
        // Start point y and x, the length, options 0 (so no rectangle follows), the text, then one
        // word per advance.
        QByteArray params = words({ at.y(), at.x(), length, 0 }) + text;
        for (int a : advances)
            params.append(words({ a }));
        return record(ExtTextOut, params);
    }
    // StretchDIB of a 24-bit bitmap, whole, onto `destination`.
    WmfBuilder &stretchDib(const QRect &destination, const QImage &image)
    {
        // The raster operation as low word then high word, usage 0, the source size (the whole
        // image) and a zero source corner, then the destination as height, width, y, x. The bitmap
        // built by EmfBuilder::dib24 follows.
        QByteArray params = words({ 0x0020, 0x00CC, 0, image.height(), image.width(), 0, 0,
            destination.height(), destination.width(), destination.y(), destination.x() });
        params.append(EmfBuilder::dib24(image));
        return record(StretchDib, params);
    }

    QByteArray bytes() const
    {
        QByteArray out;
        // The placeable header: a four-byte key, a zero handle, the box as left, top, right,
        // bottom with exclusive edges, the units per inch and two zero words. The checksum then
        // ends it at 22 bytes.
        if (!m_box.isNull()) {
            out = LittleEndian::dwords({ 0x9AC6CDD7 });
            out.append(words({ 0, m_box.left(), m_box.top(), m_box.left() + m_box.width(),
                m_box.top() + m_box.height(), m_unitsPerInch, 0, 0 }));
            quint16 sum = 0;
            // The checksum is the XOR of the ten 16-bit words before it, the first 20 bytes.
            for (int i = 0; i < 10; ++i)
                sum ^= qFromLittleEndian<quint16>(out.constData() + 2 * i);
            out.append(words({ sum }));
        }
        // File sizes are in words and leave out the placeable header: 9 for the standard header
        // and 3 for the end record, plus every record.
        qint64 total = 9 + 3;
        // The largest record in words, never below the end record's 3.
        qint64 largest = 3;
        for (const QByteArray &r : m_records) {
            total += r.size() / 2;
            largest = qMax<qint64>(largest, r.size() / 2);
        }
        // Type 1, header size 9, the version, the file size as low and high word, an object count
        // of 64, the largest record as low and high word, and no parameters: 9 words.
        out.append(words(
            { 1, 9, 0x0300, total & 0xFFFF, total >> 16, 64, largest & 0xFFFF, largest >> 16, 0 }));
        for (const QByteArray &r : m_records)
            out.append(r);
        // The end record: a length of 3 as two words, then function 0.
        out.append(words({ 3, 0, 0 }));
        return out;
    }

    QList<qsizetype> recordStarts() const
    {
        // The standard header starts at 0, or at 22 after a placeable header, and the records
        // start 18 bytes later. The last entry is where the end record starts, bytes().size() - 6.
        qsizetype at = m_box.isNull() ? 0 : 22;
        QList<qsizetype> starts { at };
        at += 18;
        for (const QByteArray &r : m_records) {
            starts.append(at);
            at += r.size();
        }
        starts.append(at);
        return starts;
    }

private:
    static QByteArray boxWords(const QRect &r)
    {
        // Bottom, right, top, left, with right and bottom exclusive: QRect(10, 10, 40, 30) gives
        // 40, 50, 10, 10.
        return words({ r.top() + r.height(), r.left() + r.width(), r.top(), r.left() });
    }

    QRect m_box;
    int m_unitsPerInch;
    // Finished records in call order, copied unchanged by bytes().
    QList<QByteArray> m_records;
};
