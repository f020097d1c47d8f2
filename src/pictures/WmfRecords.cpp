/*
 * Turns the fields of old metafile records into Qt values for the player and for the first pass
 * that measures a file with no window. It yields bitmap placements, polygon lists, text records
 * and the points a drawing record reaches. Each function first lets libUEMF's reader check and
 * read a record, then checks what it reads directly against the record's size. A record too short
 * for its kind thus makes require refuse the file. recordSize bounds each record by the file
 * before any of this.
 */
#include "WmfRecords.h"

namespace WmfRecords {

BitmapPlacement bitmapPlacement(quint32 type, const MetafileRecord &r)
{
    U_POINT16 dest;
    U_POINT16 destSize;
    U_POINT16 src;
    U_POINT16 srcSize;
    uint16_t usage = U_DIB_RGB_COLORS;
    BitmapPlacement p;
    switch (type) {
    case U_WMR_DIBBITBLT:
        // DibBitBlt copies without stretching, so the source is as large as the destination.
        require(U_WMRDIBBITBLT_get(r.data, &dest, &destSize, &src, &p.rop, &p.dib));
        srcSize = destSize;
        break;
    case U_WMR_DIBSTRETCHBLT:
        require(U_WMRDIBSTRETCHBLT_get(r.data, &dest, &destSize, &src, &srcSize, &p.rop, &p.dib));
        break;
    case U_WMR_STRETCHDIB:
        require(
            U_WMRSTRETCHDIB_get(r.data, &dest, &destSize, &src, &srcSize, &usage, &p.rop, &p.dib));
        p.bottomUp = true;
        break;
    // Any kind other than the first three is read as SetDibToDev, whose source is also counted
    // from the bottom row and not stretched.
    default: {
        uint16_t scans;
        uint16_t startScan;
        require(U_WMRSETDIBTODEV_get(
            r.data, &dest, &destSize, &src, &usage, &scans, &startScan, &p.dib));
        srcSize = destSize;
        p.bottomUp = true;
        break;
    }
    }
    p.destination = QRectF(point(dest), QSizeF(destSize.x, destSize.y));
    p.source = point(src);
    p.sourceSize = QSizeF(srcSize.x, srcSize.y);
    // DibBitBlt and DibStretchBlt read no usage and keep the RGB default, so only StretchDib and
    // SetDibToDev can be marked as palette-based.
    p.paletteColours = usage != U_DIB_RGB_COLORS;
    return p;
}

QList<QPolygonF> polygons(quint32 type, const MetafileRecord &r)
{
    QList<QPolygonF> list;
    if (type == U_WMR_POLYPOLYGON) {
        uint16_t count;
        const uint16_t *counts = nullptr;
        const char *points = nullptr;
        require(U_WMRPOLYPOLYGON_get(r.data, &count, &counts, &points));
        const quint64 countsAt = r.offsetOf(counts);
        // The counts, one 16-bit word per polygon, are checked first. The points follow as one
        // block, 4 bytes each, polygon after polygon: counts 3 and 4 take bytes 0 to 11 and 12 to
        // 27 of the block.
        require(r.has(countsAt, 2 * quint64(count)));
        quint64 next = r.offsetOf(points);
        for (quint64 i = 0; i < count; ++i) {
            const quint64 n = r.u16(countsAt + 2 * i);
            require(r.has(next, 4 * n));
            QPolygonF polygon;
            polygon.reserve(qsizetype(n));
            for (quint64 k = 0; k < n; ++k)
                polygon.append(r.point16(next + 4 * k));
            next += 4 * n;
            list.append(polygon);
        }
        return list;
    }
    uint16_t count;
    const char *data = nullptr;
    const int ok = type == U_WMR_POLYGON ? U_WMRPOLYGON_get(r.data, &count, &data)
                                         : U_WMRPOLYLINE_get(r.data, &count, &data);
    const quint64 at = r.offsetOf(data);
    require(ok && r.has(at, 4 * quint64(count)));
    QPolygonF points;
    points.reserve(count);
    for (quint64 i = 0; i < count; ++i)
        points.append(r.point16(at + 4 * i));
    list.append(points);
    return list;
}

TextRecord textRecord(quint32 type, const MetafileRecord &r)
{
    TextRecord t;
    U_POINT16 at;
    int16_t length;
    const char *string = nullptr;
    if (type == U_WMR_TEXTOUT) {
        // The length, the string padded to even length, then y and x. The
        // reader takes the length on trust to find y and x: it is checked
        // first.
        const qint16 given = r.i16(U_SIZE_METARECORD);
        // An odd length is padded to even before y and x: a length of 5 needs 6 bytes of string
        // and 4 more, 10 bytes after the length word.
        require(given >= 0 && r.has(U_SIZE_METARECORD + 2, quint64(given + (given & 1)) + 4));
        require(U_WMRTEXTOUT_get(r.data, &at, &length, &string) && length == given);
    } else {
        uint16_t opts;
        const int16_t *dx = nullptr;
        U_RECT16 rect16;
        require(U_WMREXTTEXTOUT_get(r.data, &at, &length, &opts, &string, &dx, &rect16));
        require(length >= 0 && r.has(r.offsetOf(string), quint64(length)));
        t.options = opts;
        if (opts & (U_ETO_OPAQUE | U_ETO_CLIPPED)) {
            // The rectangle is read only when an option says the record holds one; otherwise the
            // box stays null.
            require(r.size >= U_SIZE_WMREXTTEXTOUT + sizeof(U_RECT16));
            t.box = rect(rect16);
        }
        // Advances follow the padded string when the record holds them.
        const quint64 dxAt = r.offsetOf(string) + quint64(length + (length & 1));
        if (dx && r.has(dxAt, 2 * quint64(length))) {
            for (qint64 i = 0; i < length; ++i)
                t.advances.append(r.i16(dxAt + 2 * quint64(i)));
        }
    }
    t.at = point(at);
    t.bytes = r.bytes(r.offsetOf(string), quint64(length));
    return t;
}

QPolygonF reachedPoints(quint32 type, const MetafileRecord &r)
{
    const char *p = r.data;
    U_POINT16 a;
    U_POINT16 b;
    U_RECT16 box;
    const auto corners = [](const QRectF &area) {
        // A box counts by two opposite corners, enough for bounds kept as minima and maxima.
        return QPolygonF({ area.topLeft(), area.bottomRight() });
    };
    switch (type) {
    case U_WMR_MOVETO:
        require(U_WMRMOVETO_get(p, &a));
        return { point(a) };
    case U_WMR_LINETO:
        require(U_WMRLINETO_get(p, &a));
        return { point(a) };
    case U_WMR_SETPIXEL: {
        U_COLORREF colour;
        require(r.size >= U_SIZE_WMRSETPIXEL);
        U_WMRSETPIXEL_get(p, &colour, &a);
        return { point(a) };
    }
    case U_WMR_RECTANGLE:
        require(U_WMRRECTANGLE_get(p, &box));
        return corners(rect(box));
    case U_WMR_ELLIPSE:
        require(U_WMRELLIPSE_get(p, &box));
        return corners(rect(box));
    case U_WMR_ROUNDRECT: {
        int16_t width;
        int16_t height;
        require(U_WMRROUNDRECT_get(p, &width, &height, &box));
        return corners(rect(box));
    }
    case U_WMR_ARC:
    case U_WMR_PIE:
    case U_WMR_CHORD:
        // The three records share their layout.
        require(U_WMRARC_get(p, &a, &b, &box));
        return corners(rect(box));
    case U_WMR_PATBLT: {
        uint32_t rop;
        require(U_WMRPATBLT_get(p, &a, &b, &rop));
        return corners(QRectF(point(a), QSizeF(b.x, b.y)));
    }
    case U_WMR_POLYGON:
    case U_WMR_POLYLINE:
    case U_WMR_POLYPOLYGON: {
        QPolygonF all;
        for (const QPolygonF &polygon : polygons(type, r))
            all += polygon;
        return all;
    }
    case U_WMR_TEXTOUT:
    case U_WMR_EXTTEXTOUT: {
        const TextRecord t = textRecord(type, r);
        QPolygonF points { t.at };
        // The box is null unless an ExtTextOut option gave a rectangle.
        if (!t.box.isNull())
            points += corners(t.box);
        return points;
    }
    case U_WMR_DIBBITBLT:
    case U_WMR_DIBSTRETCHBLT:
    case U_WMR_STRETCHDIB:
    case U_WMR_SETDIBTODEV:
        return corners(bitmapPlacement(type, r).destination);
    default:
        return {};
    }
}

quint64 recordSize(const char *begin, quint64 at, quint64 end)
{
    // The fixed record header must fit before its size word is read.
    if (at + U_SIZE_METARECORD > end)
        return 0;
    // The size counts 16-bit words and is read as 32 bits into 64, so doubling it cannot overflow.
    // A record at 18 with 5 words needs 10 bytes before end.
    const quint64 words = qFromLittleEndian<quint32>(begin + at);
    if (words * 2 > end - at)
        return 0;
    // libUEMF's own check runs only once the size is known to lie within the file.
    return U_WMRRECSAFE_get(begin + at, begin + end);
}

} // namespace WmfRecords
