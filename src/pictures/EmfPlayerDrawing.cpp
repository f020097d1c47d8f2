// The enhanced metafile records that carry shapes' points, text, bitmaps
// and regions.
#include "EmfPlayer.h"

#include "DibDecoder.h"
#include "GdiCanvas.h"
#include "MetafileRecord.h"
#include "PictureLimits.h"
#include "common/Win1252.h"

#include <QPainter>
#include <QtEndian>

#include <uemf.h>

#include <cstddef>

// Points are read through the `point` lambda, so one loop serves both the 32-bit and 16-bit
// records. Every byte range is checked with `require` before any point is read. Counts above
// `PictureLimits::kMaxPoints` reach `refuseTooComplex` before they are used to reserve memory.
void EmfPlayer::playPolygons(quint32 type, const MetafileRecord &r)
{
    GdiCanvas &c = canvas();
    // The 16-bit records form one run of types from POLYBEZIER16 to POLYDRAW16, so a range test
    // picks them out. Their points take two 16-bit coordinates (4 bytes) instead of two 32-bit
    // ones (8 bytes).
    const bool small = type >= U_EMR_POLYBEZIER16 && type <= U_EMR_POLYDRAW16;
    const quint64 pointSize = small ? 4 : 8;
    const auto point = [&](quint64 at) { return small ? r.point16(at) : r.pointL(at); };
    const auto checkedCount = [&](quint64 count) {
        if (count > quint64(PictureLimits::kMaxPoints))
            refuseTooComplex();
        return qsizetype(count);
    };

    if (type == U_EMR_POLYPOLYGON || type == U_EMR_POLYPOLYLINE || type == U_EMR_POLYPOLYGON16
        || type == U_EMR_POLYPOLYLINE16) {
        // The poly-poly layout is a count array of `nPolys` 32-bit entries followed by all `cptl`
        // points. For example, with 2 polygons and 7 points of 8 bytes, the points start 8 bytes
        // past `aPolyCounts` and need 56 bytes.
        const quint64 polygons = r.u32(offsetof(U_EMRPOLYPOLYLINE, nPolys));
        const quint64 total = r.u32(offsetof(U_EMRPOLYPOLYLINE, cptl));
        const quint64 countsAt = offsetof(U_EMRPOLYPOLYLINE, aPolyCounts);
        const quint64 pointsAt = countsAt + 4 * polygons;
        // Both ranges are checked in 64 bits, where a 32-bit count times 4 or 8 cannot overflow.
        require(r.has(countsAt, 4 * polygons) && r.has(pointsAt, total * pointSize));
        // Only the total is limited; each polygon's count is held to at most the total, so every
        // `reserve` stays bounded.
        checkedCount(total);
        QList<QPolygonF> list;
        quint64 next = 0;
        for (quint64 i = 0; i < polygons; ++i) {
            const quint64 n = r.u32(countsAt + 4 * i);
            // The counts must add up to no more than the points given.
            require(n <= total - next);
            QPolygonF polygon;
            polygon.reserve(qsizetype(n));
            for (quint64 k = 0; k < n; ++k)
                polygon.append(point(pointsAt + (next + k) * pointSize));
            next += n;
            list.append(polygon);
        }
        if (type == U_EMR_POLYPOLYGON || type == U_EMR_POLYPOLYGON16)
            c.polyPolygon(list);
        else
            c.polyPolyline(list);
        return;
    }

    // The single-list records share the POLYLINE layout: a count, then the points straight after.
    const quint64 count = r.u32(offsetof(U_EMRPOLYLINE, cptl));
    const quint64 pointsAt = offsetof(U_EMRPOLYLINE, aptl);
    require(r.has(pointsAt, count * pointSize));
    QPolygonF points;
    points.reserve(checkedCount(count));
    for (quint64 i = 0; i < count; ++i)
        points.append(point(pointsAt + i * pointSize));

    switch (type) {
    case U_EMR_POLYGON:
    case U_EMR_POLYGON16:
        c.polygon(points);
        break;
    case U_EMR_POLYLINE:
    case U_EMR_POLYLINE16:
        c.polyline(points);
        break;
    case U_EMR_POLYLINETO:
    case U_EMR_POLYLINETO16:
        c.polyline(points, true);
        break;
    case U_EMR_POLYBEZIER:
    case U_EMR_POLYBEZIER16:
        c.polyBezier(points);
        break;
    case U_EMR_POLYBEZIERTO:
    case U_EMR_POLYBEZIERTO16:
        c.polyBezier(points, true);
        break;
    case U_EMR_POLYDRAW:
    case U_EMR_POLYDRAW16: {
        // POLYDRAW follows its points with one type byte per point. A view shorter than `count`
        // means the record ends too soon, and the record is refused.
        const QByteArrayView types = r.bytes(pointsAt + count * pointSize, count);
        require(types.size() == qsizetype(count));
        c.polyDraw(points, types.toByteArray());
        break;
    }
    // Any other type in the 16-bit range draws nothing.
    default:
        break;
    }
}

void EmfPlayer::playText(quint32 type, const MetafileRecord &r)
{
    // `Ansi` is converted from Windows-1252, `Latin1` bytes are taken as code values, and `Utf16`
    // units are read as 16-bit little-endian.
    enum Codes { Ansi, Latin1, Utf16 };
    QPointF reference;
    quint64 chars;
    quint64 stringAt;
    quint32 options;
    QRectF box;
    quint64 dxAt = 0;
    Codes codes;
    if (type == U_EMR_SMALLTEXTOUT) {
        // No advances; the rectangle only when the options say so, then
        // the string, of bytes that are the low halves of UTF-16 codes when
        // ETO_SMALL_CHARS is set.
        reference = r.pointL(offsetof(U_EMRSMALLTEXTOUT, Dest));
        chars = r.u32(offsetof(U_EMRSMALLTEXTOUT, cChars));
        options = r.u32(offsetof(U_EMRSMALLTEXTOUT, fuOptions));
        // The small record has no string offset; the string follows the fixed fields, after the
        // rectangle if one is present.
        stringAt = sizeof(U_EMRSMALLTEXTOUT);
        if (!(options & U_ETO_NO_RECT)) {
            require(r.has(stringAt, sizeof(U_RECTL)));
            box = r.rectL(stringAt);
            stringAt += sizeof(U_RECTL);
        }
        codes = (options & U_ETO_SMALL_CHARS) ? Latin1 : Utf16;
    } else {
        const quint64 text = offsetof(U_EMREXTTEXTOUTA, emrtext);
        reference = r.pointL(text + offsetof(U_EMRTEXT, ptlReference));
        chars = r.u32(text + offsetof(U_EMRTEXT, nChars));
        // For EXTTEXTOUTA and EXTTEXTOUTW, the string and advance offsets are counted from the
        // start of the record.
        stringAt = r.u32(text + offsetof(U_EMRTEXT, offString));
        options = r.u32(text + offsetof(U_EMRTEXT, fOptions));
        quint64 next = text + sizeof(U_EMRTEXT);
        if (!(options & U_ETO_NO_RECT)) {
            box = r.rectL(next);
            next += sizeof(U_RECTL);
        }
        // The advance offset comes after the rectangle when there is one, otherwise straight after
        // the fixed text fields.
        dxAt = r.u32(next);
        codes = type == U_EMR_EXTTEXTOUTW ? Utf16 : Ansi;
    }
    const quint64 codeSize = codes == Utf16 ? 2 : 1;
    const QByteArrayView bytes = r.bytes(stringAt, chars * codeSize);
    // When characters are announced, the string's bytes must yield a non-empty view, or the record
    // is refused.
    require(chars == 0 || bytes.size() > 0);
    if (chars == 0)
        return;
    // Longer strings are cut to `kMaxTextChars`. Only the first `shown` codes are read, which lie
    // inside the checked view.
    const qsizetype shown = qsizetype(qMin<quint64>(chars, PictureLimits::kMaxTextChars));
    const auto code = [&](qsizetype i) {
        return codeSize == 2 ? qFromLittleEndian<quint16>(bytes.data() + 2 * i)
                             : quint16(quint8(bytes.at(i)));
    };
    // Advances may be left out (offset 0); with ETO_PDY they come in pairs.
    QVector<qreal> advances;
    // With `U_ETO_PDY`, each entry is an x and y pair, 8 bytes; only the x advance at the start of
    // each pair is read.
    const quint64 step = (options & U_ETO_PDY) ? 8 : 4;
    // The range test covers all `chars` entries, not only those shown. An advance array that does
    // not fit leaves `advances` empty, and the text is drawn without given advances.
    if (dxAt != 0 && r.has(dxAt, chars * step)) {
        advances.reserve(shown);
        for (qsizetype i = 0; i < shown; ++i)
            advances.append(r.i32(dxAt + quint64(i) * step));
    }
    // With `U_ETO_GLYPH_INDEX`, the codes are glyph numbers in the font rather than characters, so
    // no character conversion is done. ANSI strings give one byte per glyph.
    if (options & U_ETO_GLYPH_INDEX) {
        QVector<quint32> glyphs(shown);
        for (qsizetype i = 0; i < shown; ++i)
            glyphs[i] = code(i);
        canvas().glyphText(reference, glyphs, advances, options, box);
        return;
    }
    QString string;
    if (codes == Ansi) {
        string = Win1252::toUnicode(bytes.first(shown).toByteArray());
    } else {
        string.resize(shown);
        for (qsizetype i = 0; i < shown; ++i)
            string[i] = QChar(code(i));
    }
    canvas().text(reference, string, advances, options, box);
}

// Both ranges are checked before anything else, so a record whose bitmap lies outside it refuses
// the file even when the bitmap would be skipped. A null image means there is nothing to draw: no
// header, palette colours, or a refused pixel charge. `chargeBitmap` sees the pixel count before
// any decoding.
QImage EmfPlayer::bitmap(const MetafileRecord &r, quint32 usage, quint32 offInfo, quint32 cbInfo,
    quint32 offBits, quint32 cbBits, bool keepAlpha)
{
    require(r.has(offInfo, cbInfo) && r.has(offBits, cbBits));
    // Colours given as palette indexes have no palette to look up here.
    if (cbInfo == 0 || usage != U_DIB_RGB_COLORS)
        return QImage();
    const QByteArrayView info = r.bytes(offInfo, cbInfo);
    if (!chargeBitmap(DibDecoder::pixelCount(info)))
        return QImage();
    return DibDecoder::decode(info, r.bytes(offBits, cbBits), keepAlpha);
}

void EmfPlayer::playBitmap(quint32 type, const MetafileRecord &r)
{
    GdiCanvas &c = canvas();
    if (type == U_EMR_STRETCHDIBITS || type == U_EMR_SETDIBITSTODEVICE) {
        const bool stretch = type == U_EMR_STRETCHDIBITS;
        // The two records share their first fields.
        const QPointF dest = r.pointL(offsetof(U_EMRSTRETCHDIBITS, Dest));
        const QPointF src = r.pointL(offsetof(U_EMRSTRETCHDIBITS, Src));
        const QSizeF srcSize = r.sizeL(offsetof(U_EMRSTRETCHDIBITS, cSrc));
        // SETDIBITSTODEVICE does not scale and has no raster operation, so it copies with the
        // source size and SRCCOPY. Its `iUsageSrc` lies at a different offset.
        const QSizeF destSize = stretch ? r.sizeL(offsetof(U_EMRSTRETCHDIBITS, cDest)) : srcSize;
        const quint32 rop = stretch ? r.u32(offsetof(U_EMRSTRETCHDIBITS, dwRop)) : U_SRCCOPY;
        const quint32 usage = stretch ? r.u32(offsetof(U_EMRSTRETCHDIBITS, iUsageSrc))
                                      : r.u32(offsetof(U_EMRSETDIBITSTODEVICE, iUsageSrc));
        const QImage image = bitmap(r, usage, r.u32(offsetof(U_EMRSTRETCHDIBITS, offBmiSrc)),
            r.u32(offsetof(U_EMRSTRETCHDIBITS, cbBmiSrc)),
            r.u32(offsetof(U_EMRSTRETCHDIBITS, offBitsSrc)),
            r.u32(offsetof(U_EMRSTRETCHDIBITS, cbBitsSrc)));
        // NOOP leaves the destination as it is.
        if (image.isNull() || rop == U_NOOP)
            return;
        // The source is counted from the bitmap's bottom row, unless it is
        // stored top down.
        const QByteArrayView info = r.bytes(r.u32(offsetof(U_EMRSTRETCHDIBITS, offBmiSrc)), 12);
        // A 12-byte header is the older core header, which is always stored bottom up. Otherwise a
        // positive height, the 32-bit field at byte 8, means bottom up. A header shorter than 12
        // bytes is treated as top down.
        const bool bottomUp = info.size() == 12
            && (qFromLittleEndian<quint32>(info.data()) == 12
                || qint32(qFromLittleEndian<quint32>(info.data() + 8)) > 0);
        // For example, with an image 100 rows high, a source y of 10 and a source height of 20,
        // the top is 100 - 10 - 20 = 70.
        const qreal top = bottomUp ? image.height() - src.y() - srcSize.height() : src.y();
        c.drawImage(QRectF(dest, destSize), image, QRectF(QPointF(src.x(), top), srcSize));
        return;
    }

    // BitBlt, StretchBlt, MaskBlt, AlphaBlend and TransparentBlt share their
    // first fields; the source is a device's bitmap, counted from the top.
    const QPointF dest = r.pointL(offsetof(U_EMRBITBLT, Dest));
    const QSizeF destSize = r.sizeL(offsetof(U_EMRBITBLT, cDest));
    const quint32 rop = r.u32(offsetof(U_EMRBITBLT, dwRop));
    const QPointF src = r.pointL(offsetof(U_EMRBITBLT, Src));
    const quint32 cbInfo = r.u32(offsetof(U_EMRBITBLT, cbBmiSrc));
    const bool stretched
        = type == U_EMR_STRETCHBLT || type == U_EMR_ALPHABLEND || type == U_EMR_TRANSPARENTBLT;
    const QSizeF srcSize = stretched ? r.sizeL(offsetof(U_EMRSTRETCHBLT, cSrc)) : destSize;
    // With no source bitmap, BitBlt and StretchBlt act as a pattern fill with their raster
    // operation; the other kinds draw nothing.
    if (cbInfo == 0) {
        if (type == U_EMR_BITBLT || type == U_EMR_STRETCHBLT)
            c.patBlt(QRectF(dest, destSize), rop);
        return;
    }
    // AlphaBlend keeps its blend function where the others keep the raster
    // operation: constant alpha in the third byte, AC_SRC_ALPHA in the fourth.
    const bool blend = type == U_EMR_ALPHABLEND;
    // Bit 24 is AC_SRC_ALPHA. It is passed as `keepAlpha`, so the decoder keeps the bitmap's own
    // alpha for AlphaBlend only.
    const bool sourceAlpha = blend && ((rop >> 24) & 1);
    QImage image = bitmap(r, r.u32(offsetof(U_EMRBITBLT, iUsageSrc)),
        r.u32(offsetof(U_EMRBITBLT, offBmiSrc)), cbInfo, r.u32(offsetof(U_EMRBITBLT, offBitsSrc)),
        r.u32(offsetof(U_EMRBITBLT, cbBitsSrc)), sourceAlpha);
    // AlphaBlend and TransparentBlt hold no raster operation in that field, so only the other
    // kinds test it for NOOP.
    if (image.isNull() || (!blend && type != U_EMR_TRANSPARENTBLT && rop == U_NOOP))
        return;
    if (blend) {
        // For example, a constant of 128 paints the image at opacity 128/255, about 0.5. Painting
        // onto a transparent premultiplied image scales the alpha and every colour channel.
        const int constant = (rop >> 16) & 0xFF;
        if (constant < 255) {
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QImage faded(image.size(), QImage::Format_ARGB32_Premultiplied);
            faded.fill(Qt::transparent);
            QPainter p(&faded);
            p.setOpacity(constant / 255.0);
            p.drawImage(0, 0, image);
            p.end();
            image = faded;
        }
    } else if (type == U_EMR_TRANSPARENTBLT) {
        // The colour given in place of the raster operation shows through.
        const QRgb key = qRgb(rop & 0xFF, (rop >> 8) & 0xFF, (rop >> 16) & 0xFF);
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Only the colour bits are compared, so the pixel's alpha does not matter.
                // Matching pixels become fully transparent.
                if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF))
                    line[x] = 0;
            }
        }
    }
    // Here the source point is already counted from the top, so no flip is needed.
    c.drawImage(QRectF(dest, destSize), image, QRectF(src, srcSize));
}

void EmfPlayer::playRegion(quint32 type, const MetafileRecord &r)
{
    GdiCanvas &c = canvas();
    quint64 dataAt;
    quint64 dataSize;
    // Each of the three region records gives a byte count and the position of its region data. The
    // region data is a header followed by rectangles of four 32-bit values, 16 bytes each.
    if (type == U_EMR_EXTSELECTCLIPRGN) {
        dataSize = r.u32(offsetof(U_EMREXTSELECTCLIPRGN, cbRgnData));
        dataAt = offsetof(U_EMREXTSELECTCLIPRGN, RgnData);
        const quint32 mode = r.u32(offsetof(U_EMREXTSELECTCLIPRGN, iMode));
        // No region with RGN_COPY goes back to no clipping at all.
        if (dataSize == 0) {
            // A missing region with any other mode leaves the clip as it is.
            if (mode == U_RGN_COPY)
                c.resetClip();
            return;
        }
    } else if (type == U_EMR_FILLRGN) {
        dataSize = r.u32(offsetof(U_EMRFILLRGN, cbRgnData));
        dataAt = offsetof(U_EMRFILLRGN, RgnData);
    } else {
        dataSize = r.u32(offsetof(U_EMRINVERTRGN, cbRgnData));
        dataAt = offsetof(U_EMRINVERTRGN, RgnData);
    }
    const quint64 count = r.u32(dataAt + offsetof(U_RGNDATAHEADER, nCount));
    const quint64 rectsAt = dataAt + sizeof(U_RGNDATAHEADER);
    // The header size is checked first, so the subtraction cannot wrap. `count * 16` fits in 64
    // bits for any 32-bit count.
    require(dataSize >= sizeof(U_RGNDATAHEADER) && r.has(dataAt, dataSize)
        && count * 16 <= dataSize - sizeof(U_RGNDATAHEADER));
    if (count > quint64(PictureLimits::kMaxPoints))
        refuseTooComplex();
    QList<QRectF> rects;
    rects.reserve(qsizetype(count));
    for (quint64 i = 0; i < count; ++i)
        rects.append(r.rectL(rectsAt + 16 * i));

    if (type == U_EMR_EXTSELECTCLIPRGN) {
        c.selectClipRects(rects, r.u32(offsetof(U_EMREXTSELECTCLIPRGN, iMode)));
    } else if (type == U_EMR_FILLRGN) {
        GdiObject stock;
        // The local `stock` object is handed to `findObject` and stays in scope while the returned
        // pointer is used. Anything but a brush fills nothing.
        const GdiObject *object = findObject(r.u32(offsetof(U_EMRFILLRGN, ihBrush)), &stock);
        if (object && object->kind == GdiObject::Brush)
            c.fillRects(rects, object->brush);
    } else {
        // The remaining type, INVERTRGN, fills the rectangles with the brush of the current state.
        c.fillRects(rects, c.state().brush);
    }
}
