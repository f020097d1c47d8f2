/*
 * Builds enhanced metafiles in memory for the tests. Each drawing call turns its arguments into
 * one finished record (type, byte size, then a body padded to four bytes) and appends it to a
 * list. bytes() later counts that list to fill a 108-byte header, then writes the header, the
 * records in call order and a 20-byte end record, and recordStarts() gives the offset of each in
 * that same layout. Calls return the builder so they chain. The static helpers (fields, rectl,
 * colorRef, utf16, dib24) let tests and the old-format builder make bodies by hand.
 */
#pragma once

#include "LittleEndian.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <initializer_list>

// Writes enhanced metafiles record by record, for the tests and benchmarks:
// a picture of the given size at 96 pixels per inch, recorded on a 96 dpi
// device, ended by its end record.
class EmfBuilder
{
public:
    // Record type numbers. record() writes the chosen one as the record's first field, so a test
    // can also pass a number not listed here, as 200 is passed in the tests.
    enum Type : quint32 {
        Header = 1,
        PolyBezier = 2,
        Polygon = 3,
        Polyline = 4,
        PolyPolygon = 8,
        SetWindowExtEx = 9,
        SetWindowOrgEx = 10,
        SetViewportExtEx = 11,
        SetViewportOrgEx = 12,
        Eof = 14,
        SetPixelV = 15,
        SetMapMode = 17,
        SetBkMode = 18,
        SetPolyFillMode = 19,
        SetTextAlign = 22,
        SetTextColor = 24,
        SetBkColor = 25,
        MoveToEx = 27,
        ExcludeClipRect = 29,
        IntersectClipRect = 30,
        SaveDC = 33,
        RestoreDC = 34,
        SelectObject = 37,
        CreatePen = 38,
        CreateBrushIndirect = 39,
        DeleteObject = 40,
        Ellipse = 42,
        Rectangle = 43,
        RoundRect = 44,
        Arc = 45,
        Chord = 46,
        Pie = 47,
        LineTo = 54,
        BeginPath = 59,
        EndPath = 60,
        FillPath = 62,
        Comment = 70,
        StretchDIBits = 81,
        ExtCreateFontIndirectW = 82,
        ExtTextOutA = 83,
        ExtTextOutW = 84,
        PolyBezier16 = 85,
        Polygon16 = 86,
        Polyline16 = 87,
        PolyPolygon16 = 91,
        SmallTextOut = 108,
    };

    // The size is the picture in pixels; bytes() derives the header's bounds and its default frame
    // from it.
    explicit EmfBuilder(QSize size) : m_size(size) { }

    // Little-endian 32-bit fields.
    static QByteArray fields(std::initializer_list<qint64> values)
    {
        // Each value becomes one four-byte little-endian field in argument order, so the order
        // inside the braces is the order in the file.
        return LittleEndian::dwords(values);
    }
    // Red goes in the low byte, green in the next and blue in the third; alpha is dropped. kBlue,
    // (0, 0, 200), gives 200 << 16 = 13107200.
    static qint64 colorRef(const QColor &c) { return c.red() | c.green() << 8 | c.blue() << 16; }
    static QByteArray rectl(const QRect &r)
    {
        // Width and height become exclusive right and bottom edges: QRect(10, 10, 40, 30) is
        // written 10, 10, 50, 40, where QRect::right() would give 49.
        return fields({ r.left(), r.top(), r.left() + r.width(), r.top() + r.height() });
    }

    // Any record: its fields are padded to four bytes.
    EmfBuilder &record(quint32 type, QByteArray body = QByteArray())
    {
        // Padding keeps every record a multiple of four bytes long; a five-byte body grows to
        // eight.
        while (body.size() % 4)
            body.append('\0');
        // The size written counts the eight bytes of type and size as well as the padded body, so
        // that five-byte body makes a 16-byte record and an empty one an 8-byte record.
        m_records.append(fields({ type, 8 + body.size() }) + body);
        return *this;
    }

    // A record of one four-byte field, such as a mode or an object index.
    EmfBuilder &value(quint32 type, qint64 v) { return record(type, fields({ v })); }
    // Two fields in call order, such as x then y, or a width then a height.
    EmfBuilder &pair(quint32 type, qint64 a, qint64 b) { return record(type, fields({ a, b })); }
    // Shapes take the rectangle GDI is given: right and bottom edges excluded.
    EmfBuilder &box(quint32 type, const QRect &r) { return record(type, rectl(r)); }
    EmfBuilder &arc(quint32 type, const QRect &r, QPoint start, QPoint end)
    {
        // The rectangle, then the start and end points. Tests pass points far outside the box,
        // since GDI takes only their direction from the centre.
        return record(type, rectl(r) + fields({ start.x(), start.y(), end.x(), end.y() }));
    }
    EmfBuilder &roundRect(const QRect &r, QSize corner)
    {
        return record(RoundRect, rectl(r) + fields({ corner.width(), corner.height() }));
    }
    EmfBuilder &pen(quint32 index, quint32 style, int width, const QColor &color)
    {
        // After the object index come the style, the width, a zero field, then the colour.
        return record(CreatePen, fields({ index, style, width, 0, colorRef(color) }));
    }
    EmfBuilder &brush(quint32 index, quint32 style, const QColor &color, quint32 hatch = 0)
    {
        // After the index come the style, the colour and the hatch number, which is 0 unless
        // given.
        return record(CreateBrushIndirect, fields({ index, style, colorRef(color), hatch }));
    }
    // Selects by the index given to pen(), brush() or font(), not by the record's place in the
    // list.
    EmfBuilder &select(quint32 index) { return value(SelectObject, index); }
    EmfBuilder &font(quint32 index, int height, int weight, bool italic, bool underline,
        const QString &face, int escapement = 0, int width = 0)
    {
        // Index, height, width, the escapement written into two fields in a row, then the weight.
        // The tests give heights negative, e.g. -16 for a 16-pixel font.
        QByteArray body = fields({ index, height, width, escapement, escapement, weight });
        // One byte each for italic and underline and two zero bytes, followed by four more zero
        // bytes before the name.
        body.append(char(italic)).append(char(underline)).append('\0').append('\0');
        body.append(QByteArray(4, '\0'));
        // The face takes exactly 32 UTF-16 units, 64 bytes. Longer names are cut and shorter ones
        // zero-filled, and a 32-unit name keeps no terminating zero. The body is 24 + 4 + 4 + 64 =
        // 96 bytes, so the record is 104.
        for (int i = 0; i < 32; ++i) {
            const char16_t c = i < face.size() ? face.at(i).unicode() : 0;
            body.append(char(c & 0xFF)).append(char(c >> 8));
        }
        return record(ExtCreateFontIndirectW, body);
    }
    EmfBuilder &poly16(quint32 type, const QList<QPoint> &points)
    {
        // Four zero bounds fields, then the point count, then each point as two 16-bit values.
        // Three points make 20 + 12 = 32 bytes, a 40-byte record, and the count lands at offset 24
        // of the record.
        QByteArray body = fields({ 0, 0, 0, 0, points.size() });
        for (const QPoint &p : points)
            body.append(LittleEndian::words({ p.x(), p.y() }));
        return record(type, body);
    }
    EmfBuilder &polyPolygon16(const QList<QList<QPoint>> &polygons)
    {
        // The total point count is written before the per-polygon counts, so it has to be summed
        // first.
        qint64 total = 0;
        for (const auto &p : polygons)
            total += p.size();
        // Bounds, polygon count and total come first, then one four-byte count per polygon, then
        // all points. Two squares give 2 and 8, then 4 and 4, then eight points: 24 + 8 + 32 = 64
        // bytes.
        QByteArray body = fields({ 0, 0, 0, 0, polygons.size(), total });
        for (const auto &p : polygons)
            body.append(fields({ p.size() }));
        for (const auto &polygon : polygons) {
            for (const QPoint &p : polygon)
                body.append(LittleEndian::words({ p.x(), p.y() }));
        }
        return record(PolyPolygon16, body);
    }
    // ExtTextOutA (Windows-1252 bytes) or ExtTextOutW (UTF-16), with one
    // advance per character when `advances` is given.
    EmfBuilder &text(
        QPoint at, const QByteArray &ansi, const QList<int> &advances = {}, quint32 options = 0)
    {
        // The count is the number of bytes, 13 for kAccented.
        return textRecord(ExtTextOutA, at, ansi, ansi.size(), advances, options);
    }
    EmfBuilder &textW(QPoint at, const QString &text, const QList<int> &advances = {})
    {
        // The count is text.size() in UTF-16 units, so a character outside the Basic Multilingual
        // Plane counts as two.
        return textRecord(ExtTextOutW, at, utf16(text), text.size(), advances, 0);
    }
    // ExtTextOutW of glyph numbers (ETO_GLYPH_INDEX).
    EmfBuilder &glyphs(QPoint at, const QList<quint32> &glyphs, const QList<int> &advances = {})
    {
        // Only each glyph number's low 16 bits are kept, low byte first, and the options field
        // gets 0x10.
        QByteArray bytes;
        for (quint32 g : glyphs)
            bytes.append(char(g & 0xFF)).append(char(g >> 8));
        return textRecord(ExtTextOutW, at, bytes, glyphs.size(), advances, 0x10);
    }
    // SmallTextOut: `codes` holds `count` characters (or glyph numbers) of
    // one byte with ETO_SMALL_CHARS, else of two; `box` follows the fixed
    // fields unless ETO_NO_RECT is set.
    EmfBuilder &smallText(
        QPoint at, const QByteArray &codes, qint64 count, quint32 options, const QRect &box = {})
    {
        // Reference, count, options, graphics mode, x and y scales.
        QByteArray body = fields({ at.x(), at.y(), count, options, 1, 0, 0 });
        // With 0x100 in options no rectangle is written and the codes follow at once. count is
        // written as given and never checked against the bytes of codes, so a record whose count
        // disagrees with its codes can be made on purpose.
        if (!(options & 0x100))
            body.append(rectl(box));
        return record(SmallTextOut, body + codes);
    }
    static QByteArray utf16(const QString &text)
    {
        QByteArray bytes;
        // One 16-bit unit per QChar, low byte first; a surrogate pair is written as its two units.
        for (QChar c : text)
            bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        return bytes;
    }
    // A 24-bit bottom-up bitmap stretched onto `destination`.
    EmfBuilder &stretchDib(const QRect &destination, const QImage &image)
    {
        // The bitmap is built first because its size goes into the fixed fields.
        const QByteArray dib = dib24(image);
        // Fixed fields: zero bounds, the destination corner, a source corner of 0, 0, the source
        // size (the whole image), the offsets and sizes of the bitmap info and bits, usage 0, the
        // raster operation, then the destination size. The 8-byte record header plus 18 fields is
        // 80 bytes, so the info starts at 80 and the bits at 80 + 40 = 120. The bits' size is the
        // bitmap minus its 40-byte info.
        QByteArray body = fields({ 0, 0, 0, 0, destination.x(), destination.y(), 0, 0,
            image.width(), image.height(), 80, 40, 120, dib.size() - 40, 0, 0x00CC0020,
            destination.width(), destination.height() });
        body.append(dib);
        return record(StretchDIBits, body);
    }

    static QByteArray dib24(const QImage &image)
    {
        // Rows are padded to a multiple of four bytes. A 4-pixel row of 12 bytes needs no padding;
        // a 5-pixel row of 15 bytes becomes 16.
        const int stride = (image.width() * 3 + 3) / 4 * 4;
        // A 40-byte info header. The height is written positive, which makes the rows bottom-up.
        QByteArray dib = fields({ 40, image.width(), image.height() });
        // One plane and 24 bits per pixel, each written as a 16-bit value.
        dib.append(char(1)).append('\0').append(char(24)).append('\0');
        // No compression, an image size of stride × height (24 bytes for a 4 × 2 image), one
        // resolution for both axes, and two zero colour counts.
        dib.append(fields({ 0, stride * image.height(), 2835, 2835, 0, 0 }));
        // The last image row is written first, and each pixel as blue, green, red, the layout of a
        // 24-bit bottom-up bitmap.
        for (int y = image.height() - 1; y >= 0; --y) {
            QByteArray row;
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                row.append(char(qBlue(p))).append(char(qGreen(p))).append(char(qRed(p)));
            }
            row.append(QByteArray(stride - row.size(), '\0'));
            dib.append(row);
        }
        return dib;
    }

    // The whole file; `frame` replaces the picture's frame (hundredths of a
    // millimetre) when given.
    QByteArray bytes(const QRect &frame = QRect()) const
    {
        // Type and size 20, two further fields, then the size 20 again as the last field.
        const QByteArray eof = fields({ Eof, 20, 0, 16, 20 });
        // 108 for the header and 20 for the end record, plus every stored record; recordStarts()
        // walks the same sizes.
        qint64 total = 108 + eof.size();
        for (const QByteArray &r : m_records)
            total += r.size();
        // An unset frame is the pixel size at 96 pixels per inch, in hundredths of a millimetre
        // and truncated: 120 pixels give 120 × 2540 / 96 = 3175.
        const QRect f = frame.isNull()
            ? QRect(0, 0, m_size.width() * 2540 / 96, m_size.height() * 2540 / 96)
            : frame;
        // Bounds are inclusive pixels, hence the size minus one. The record count adds the header
        // and the end record to the stored ones. These 14 fields and the 13 below make the 108
        // bytes the header declares.
        QByteArray out = fields({ Header, 108, 0, 0, m_size.width() - 1, m_size.height() - 1,
            f.left(), f.top(), f.left() + f.width(), f.top() + f.height(), 0x464D4520, 0x10000,
            total, m_records.size() + 2 });
        // 64 handles (sReserved 0), no description or palette, a 960-pixel
        // device of 254 mm, no pixel format, its size in micrometres.
        out.append(fields({ 64, 0, 0, 0, 960, 960, 254, 254, 0, 0, 0, 254000, 254000 }));
        for (const QByteArray &r : m_records)
            out.append(r);
        out.append(eof);
        return out;
    }

    // Where each record starts in bytes(), the header's and the end's included.
    QList<qsizetype> recordStarts() const
    {
        // Entry 0 is the header. Entry i + 1 is the i-th stored record, counting from 0, and the
        // last entry is where the end record starts, bytes().size() - 20. Cutting bytes() at an
        // entry leaves a file without that record and all those after it.
        QList<qsizetype> starts { 0 };
        qsizetype at = 108;
        for (const QByteArray &r : m_records) {
            starts.append(at);
            at += r.size();
        }
        starts.append(at);
        return starts;
    }

private:
    // Shared by the three text calls. chars is the count written, independent of the string's byte
    // size.
    EmfBuilder &textRecord(quint32 type, QPoint at, QByteArray string, qint64 chars,
        const QList<int> &advances, quint32 options)
    {
        // Bounds, graphics mode, scales, then the text: reference, count,
        // string offset, options, rectangle, advances offset.
        const qint64 stringAt = 76;
        // The string is padded to four bytes so the advances after it stay aligned.
        while (string.size() % 4)
            string.append('\0');
        // With no advances their offset is written as 0; otherwise they follow the padded string.
        // kAccented's 13 bytes pad to 16, so its advances start at 76 + 16 = 92.
        const qint64 dxAt = advances.isEmpty() ? 0 : stringAt + string.size();
        // 17 fields are 68 bytes, which with the 8-byte record header makes 76: this is why the
        // string starts at 76. The character count sits at record offset 44 and the string offset
        // at 48.
        QByteArray body = fields(
            { 0, 0, 0, 0, 1, 0, 0, at.x(), at.y(), chars, stringAt, options, 0, 0, 0, 0, dxAt });
        body.append(string);
        for (int a : advances)
            body.append(fields({ a }));
        return record(type, body);
    }

    // The picture size in pixels.
    QSize m_size;
    // Finished records in call order, each already carrying its type and size; bytes() copies them
    // unchanged.
    QList<QByteArray> m_records;
};
