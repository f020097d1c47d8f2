/*
 * Plays an old Windows metafile into a picture through the shared metafile player. readHeader
 * checks the headers, sizes the picture and sets up the canvas's mapping. After that, playRecord
 * is called for each record that recordAt cuts out of the file, until it returns false at the end
 * record. Without a placeable header, windowOfRecords first walks the records once to find a
 * window extent or the bounds of what they draw. draw sends each kind to canvas state, drawing
 * calls or the text, polygon, bitmap and object helpers, and any failed check refuses the whole
 * file through require.
 */
#include "WmfPlayer.h"

#include "DibDecoder.h"
#include "GdiCanvas.h"
#include "PictureLimits.h"
#include "WmfRecords.h"
#include "common/Win1252.h"

#include <cmath>

using namespace WmfRecords;

namespace {

// Compared with the placeable header's Key to tell whether the file starts with one; any other
// value falls back to the records' window or bounds.
constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
// Old metafiles have no device: a screen of 96 pixels per inch.
constexpr qreal kPixelsPerMm = 96 / 25.4;

} // namespace

WmfPlayer::WmfPlayer() : MetafilePlayer(invalidMessage()) { }

QString WmfPlayer::invalidMessage()
{
    return QStringLiteral("Métafichier non valide");
}

MetafileRecord WmfPlayer::recordAt(quint64 offset) const
{
    // recordSize gives 0 for a record that does not lie within the file, so this check refuses it,
    // along with any record shorter than the fixed record header. The returned record points into
    // the file's bytes rather than holding its own.
    const quint64 size = recordSize(file().data(), offset, quint64(file().size()));
    require(size >= U_SIZE_METARECORD);
    return MetafileRecord { file().data() + offset, quint32(size) };
}

// The headers count for no record.
quint64 WmfPlayer::readHeader(qint64 *counted)
{
    const char *begin = file().data();
    const quint64 end = quint64(file().size());
    U_WMRPLACEABLE placeable;
    U_WMRHEADER header;
    // libUEMF counts the placeable header twice when it looks for room for
    // the standard one, and reads fixed fields before checking them: it is
    // given the padding, and the sizes are checked against the file here.
    const int headerSize = wmfheader_get(
        begin, begin + end + U_SIZE_WMRPLACEABLE + 2 * U_SIZE_WMRHEADER, &placeable, &header);
    // The header must be at least the standard header's size and lie within the file. It must also
    // have type 1 or 2, a zero xb field and a Size16w equal to the standard header's length in
    // 16-bit words; records start right after it.
    require(headerSize >= U_SIZE_WMRHEADER && quint64(headerSize) <= end
        && (header.iType == 1 || header.iType == 2) && header.xb == 0
        && header.Size16w == U_SIZE_WMRHEADER / 2);
    const quint64 first = quint64(headerSize);

    // The placeable header's box, in its units per inch; else the window the
    // records set, or the bounds of what they draw, one unit to a pixel.
    if (placeable.Key == kPlaceableKey) {
        // A zero Inch would divide by zero, so it falls back to 1440 units per inch; at 1440 a box
        // 2880 units wide becomes 2880 × 96 / 1440 = 192 pixels.
        const qreal inch = placeable.Inch != 0 ? placeable.Inch : 1440;
        fitWindow(rect(placeable.Dst), 96 / inch, false);
    } else {
        bool reached = false;
        const QRectF window = windowOfRecords(first, &reached);
        // `reached` tells fitWindow whether the box is device-unit bounds, placed through the
        // viewport origin, or the file's own window, whose corner becomes the window origin.
        fitWindow(window, 1, reached);
    }
    *counted = 0;
    return first;
}

QRectF WmfPlayer::windowOfRecords(quint64 first, bool *reached) const
{
    // Until a window extent turns up, the bounds of what the records reach
    // are kept in device units (one to a logical unit, from the window
    // origin in force): a file that sets no window is shown whole.
    QPointF origin;
    qreal left = qInf();
    qreal top = qInf();
    qreal right = -qInf();
    qreal bottom = -qInf();
    quint64 offset = first;
    // The walk stops after PictureLimits::kMaxRecords records. A file with no end record is
    // refused by recordAt once the offset leaves the file, unless the cap is reached first.
    for (qint64 count = 1; count <= PictureLimits::kMaxRecords; ++count) {
        const MetafileRecord r = recordAt(offset);
        // The kind is read from byte 4 alone; the end record stops the walk only when byte 5 is
        // zero too.
        const quint32 type = r.u8(4);
        if (type == U_WMR_EOF && r.u8(5) == 0)
            break;
        U_POINT16 p;
        if (type == U_WMR_SETWINDOWORG && U_WMRSETWINDOWORG_get(r.data, &p)) {
            // SetWindowOrg replaces the origin and OffsetWindowOrg adds to it; either applies to
            // every point read after it.
            origin = point(p);
        } else if (type == U_WMR_OFFSETWINDOWORG && U_WMROFFSETWINDOWORG_get(r.data, &p)) {
            origin += point(p);
        } else if (type == U_WMR_SETWINDOWEXT && U_WMRSETWINDOWEXT_get(r.data, &p)) {
            // A zero extent would give the picture no width or height.
            require(p.x != 0 && p.y != 0);
            *reached = false;
            return QRectF(origin, QSizeF(p.x, p.y));
        } else {
            for (const QPointF &q : reachedPoints(type, r)) {
                // Points are kept relative to the origin in force: with origin (100, 100), a
                // rectangle from (110, 120) to (300, 250) gives left 10, top 20, right 200 and
                // bottom 150.
                left = qMin(left, q.x() - origin.x());
                top = qMin(top, q.y() - origin.y());
                right = qMax(right, q.x() - origin.x());
                bottom = qMax(bottom, q.y() - origin.y());
            }
        }
        offset += r.size;
    }
    // With neither a window nor anything drawn there is no size to draw at.
    require(left <= right && top <= bottom);
    *reached = true;
    // The example above yields QRectF(10, 20, 190, 130). A lone point or a straight horizontal
    // line would have zero width or height, raised here to one unit.
    return QRectF(left, top, qMax<qreal>(1, right - left), qMax<qreal>(1, bottom - top));
}

void WmfPlayer::fitWindow(const QRectF &window, qreal pixelsPerUnit, bool deviceWindow)
{
    const qreal width = qAbs(window.width()) * pixelsPerUnit;
    const qreal height = qAbs(window.height()) * pixelsPerUnit;
    // A frame that rounds to no pixels, such as one 0.4 wide, is refused before any picture is
    // started.
    require(std::round(width) > 0 && std::round(height) > 0);
    const QSize size = PictureLimits::fittedSize(width, height);

    // The window below is mapped onto the size fittedSize returns, not onto width and height. Any
    // shrinking by it therefore scales the drawing rather than cropping it.
    startPicture(size, QTransform(), QSizeF(kPixelsPerMm, kPixelsPerMm));
    // The window is fitted to the picture, as a program playing the file
    // into a rectangle sets it up.
    GdiCanvas &c = canvas();
    c.setMapMode(GdiState::Anisotropic);
    c.setWindowExt(window.size());
    c.setViewportExt(QSizeF(size));
    // Bounds in device units leave the file's own window origin in force:
    // the viewport's moves the picture onto them.
    if (deviceWindow)
        c.setViewportOrg(QPointF(-window.left() * size.width() / window.width(),
            -window.top() * size.height() / window.height()));
    else
        c.setWindowOrg(window.topLeft());
}

bool WmfPlayer::playRecord(const MetafileRecord &r)
{
    const quint32 type = r.u8(4);
    // Returns false at the end record, recognised as in windowOfRecords, and true after any other
    // record, known kind or not.
    if (type == U_WMR_EOF && r.u8(5) == 0)
        return false;
    draw(type, r);
    return true;
}

void WmfPlayer::draw(quint32 type, const MetafileRecord &r)
{
    GdiCanvas &c = canvas();
    GdiState &s = c.state();
    const char *p = r.data;
    U_COLORREF colour;
    uint16_t mode;
    U_POINT16 a;
    U_POINT16 b;
    U_RECT16 box;
    switch (type) {
    case U_WMR_SETBKCOLOR:
        require(U_WMRSETBKCOLOR_get(p, &colour));
        s.bkColor = color(colour);
        break;
    case U_WMR_SETTEXTCOLOR:
        require(U_WMRSETTEXTCOLOR_get(p, &colour));
        s.textColor = color(colour);
        break;
    case U_WMR_SETBKMODE:
        require(U_WMRSETBKMODE_get(p, &mode));
        s.opaqueBackground = mode == U_OPAQUE;
        break;
    case U_WMR_SETMAPMODE:
        // The picture is always fitted to its frame: only the choice between
        // equal and free scales is kept.
        require(U_WMRSETMAPMODE_get(p, &mode));
        c.setMapMode(mode == U_MM_ISOTROPIC ? GdiState::Isotropic : GdiState::Anisotropic);
        break;
    case U_WMR_SETPOLYFILLMODE:
        require(U_WMRSETPOLYFILLMODE_get(p, &mode));
        s.windingFill = mode == U_WINDING;
        break;
    case U_WMR_SETSTRETCHBLTMODE:
        require(U_WMRSETSTRETCHBLTMODE_get(p, &mode));
        s.smoothStretch = mode == U_STRETCH_HALFTONE;
        break;
    case U_WMR_SETTEXTALIGN:
        require(U_WMRSETTEXTALIGN_get(p, &mode));
        s.textAlign = mode;
        break;
    case U_WMR_SETWINDOWORG:
        require(U_WMRSETWINDOWORG_get(p, &a));
        c.setWindowOrg(point(a));
        break;
    case U_WMR_SETWINDOWEXT:
        require(U_WMRSETWINDOWEXT_get(p, &a));
        c.setWindowExt(QSizeF(a.x, a.y));
        break;
    case U_WMR_OFFSETWINDOWORG:
        require(U_WMROFFSETWINDOWORG_get(p, &a));
        // The offset is added to the window origin in force, read from the canvas state.
        c.setWindowOrg(s.windowOrg + point(a));
        break;
    case U_WMR_SCALEWINDOWEXT:
        require(U_WMRSCALEWINDOWEXT_get(p, &a, &b));
        c.scaleWindowExt(b.x, a.x, b.y, a.y);
        break;
    case U_WMR_SETVIEWPORTORG:
    case U_WMR_SETVIEWPORTEXT:
    case U_WMR_OFFSETVIEWPORTORG:
        // The viewport is the picture's own frame.
        require(r.size >= U_SIZE_WMRSETWINDOWORG);
        break;
    case U_WMR_MOVETO:
        require(U_WMRMOVETO_get(p, &a));
        c.moveTo(point(a));
        break;
    case U_WMR_LINETO:
        require(U_WMRLINETO_get(p, &a));
        c.lineTo(point(a));
        break;
    case U_WMR_EXCLUDECLIPRECT:
        require(U_WMREXCLUDECLIPRECT_get(p, &box));
        c.excludeClip(rect(box));
        break;
    case U_WMR_INTERSECTCLIPRECT:
        require(U_WMRINTERSECTCLIPRECT_get(p, &box));
        c.intersectClip(rect(box));
        break;
    case U_WMR_OFFSETCLIPRGN:
        require(U_WMROFFSETCLIPRGN_get(p, &a));
        c.offsetClip(point(a));
        break;
    case U_WMR_ARC:
        require(U_WMRARC_get(p, &a, &b, &box));
        c.arc(GdiCanvas::Arc, rect(box), point(a), point(b));
        break;
    case U_WMR_PIE:
        require(U_WMRPIE_get(p, &a, &b, &box));
        c.arc(GdiCanvas::Pie, rect(box), point(a), point(b));
        break;
    case U_WMR_CHORD:
        require(U_WMRCHORD_get(p, &a, &b, &box));
        c.arc(GdiCanvas::Chord, rect(box), point(a), point(b));
        break;
    case U_WMR_ELLIPSE:
        require(U_WMRELLIPSE_get(p, &box));
        c.ellipse(rect(box));
        break;
    case U_WMR_RECTANGLE:
        require(U_WMRRECTANGLE_get(p, &box));
        c.rectangle(rect(box));
        break;
    case U_WMR_ROUNDRECT: {
        int16_t width;
        int16_t height;
        require(U_WMRROUNDRECT_get(p, &width, &height, &box));
        c.roundRect(rect(box), QSizeF(width, height));
        break;
    }
    case U_WMR_PATBLT: {
        uint32_t rop;
        require(U_WMRPATBLT_get(p, &a, &b, &rop));
        c.patBlt(QRectF(point(a), QSizeF(b.x, b.y)), rop);
        break;
    }
    case U_WMR_SETPIXEL:
        require(r.size >= U_SIZE_WMRSETPIXEL);
        // The record's size is checked before this read; the reader's own result is not used.
        U_WMRSETPIXEL_get(p, &colour, &a);
        c.setPixel(point(a), color(colour));
        break;
    case U_WMR_SAVEDC:
        c.saveState();
        break;
    case U_WMR_RESTOREDC: {
        int16_t which;
        require(U_WMRRESTOREDC_get(p, &which));
        c.restoreState(which);
        break;
    }
    case U_WMR_TEXTOUT:
    case U_WMR_EXTTEXTOUT:
        playText(type, r);
        break;
    case U_WMR_POLYGON:
    case U_WMR_POLYLINE:
    case U_WMR_POLYPOLYGON:
        playPolygons(type, r);
        break;
    case U_WMR_SELECTOBJECT:
        require(U_WMRSELECTOBJECT_get(p, &mode));
        // `mode` holds the object's slot index here, as it does for DeleteObject below.
        selectObject(mode);
        break;
    case U_WMR_DELETEOBJECT:
        require(U_WMRDELETEOBJECT_get(p, &mode));
        objects().remove(mode);
        break;
    case U_WMR_CREATEPENINDIRECT:
    case U_WMR_CREATEBRUSHINDIRECT:
    case U_WMR_CREATEFONTINDIRECT:
    case U_WMR_DIBCREATEPATTERNBRUSH:
    case U_WMR_CREATEPATTERNBRUSH:
    case U_WMR_CREATEPALETTE:
    case U_WMR_CREATEREGION:
    case U_WMR_F8: // CREATEBRUSH
    case U_WMR_CREATEBITMAP:
    case U_WMR_CREATEBITMAPINDIRECT:
        createObject(type, r);
        break;
    case U_WMR_DIBBITBLT:
    case U_WMR_DIBSTRETCHBLT:
    case U_WMR_STRETCHDIB:
    case U_WMR_SETDIBTODEV:
        playBitmap(type, r);
        break;
    default:
        break;
    }
}

void WmfPlayer::playText(quint32 type, const MetafileRecord &r)
{
    const TextRecord t = textRecord(type, r);
    // Glyph indexes of an 8-bit string name no characters.
    if (t.bytes.isEmpty() || (t.options & U_ETO_GLYPH_INDEX))
        return;
    canvas().text(t.at, Win1252::toUnicode(t.bytes.toByteArray()), t.advances, t.options, t.box);
}

void WmfPlayer::playPolygons(quint32 type, const MetafileRecord &r)
{
    // For Polygon and Polyline, polygons returns exactly one polygon, so first() always has an
    // element.
    const QList<QPolygonF> list = polygons(type, r);
    if (type == U_WMR_POLYPOLYGON)
        canvas().polyPolygon(list);
    else if (type == U_WMR_POLYGON)
        canvas().polygon(list.first());
    else
        canvas().polyline(list.first());
}

void WmfPlayer::drawBitmap(const MetafileRecord &r, const char *dib, const QRectF &destination,
    QPointF source, QSizeF sourceSize, bool bottomUp, quint32 rop)
{
    // The DIB must start inside the record and is taken to run to the record's end.
    const quint64 at = r.offsetOf(dib);
    require(at < r.size);
    const QByteArrayView bytes = r.bytes(at, r.size - at);
    // A no-op raster operation draws nothing. A bitmap whose pixel count chargeBitmap refuses, or
    // that DibDecoder cannot decode, is skipped rather than failing the file.
    if (rop == U_NOOP || !chargeBitmap(DibDecoder::pixelCount(bytes)))
        return;
    const QImage image = DibDecoder::decodePacked(bytes);
    if (image.isNull())
        return;
    // StretchDIB counts the source from the bitmap's bottom row, unless the
    // bitmap is stored top down.
    const bool topDown = bytes.size() >= 12 && qFromLittleEndian<quint32>(bytes.data()) != 12
        && qint32(qFromLittleEndian<quint32>(bytes.data() + 8)) < 0;
    // Bottom-up counting turns the source's y into a distance from the top: in a bitmap 100 rows
    // high, a source at y 10 that is 20 rows high starts at row 100 − 10 − 20 = 70.
    const qreal top
        = bottomUp && !topDown ? image.height() - source.y() - sourceSize.height() : source.y();
    canvas().drawImage(destination, image, QRectF(QPointF(source.x(), top), sourceSize));
}

void WmfPlayer::playBitmap(quint32 type, const MetafileRecord &r)
{
    const BitmapPlacement p = bitmapPlacement(type, r);
    // Bitmaps whose colours are palette indexes are not drawn at all.
    if (p.paletteColours)
        return;
    if (!p.dib) {
        canvas().patBlt(p.destination, p.rop);
        return;
    }
    drawBitmap(r, p.dib, p.destination, p.source, p.sourceSize, p.bottomUp, p.rop);
}

void WmfPlayer::createObject(quint32 type, const MetafileRecord &r)
{
    GdiObject object;
    switch (type) {
    case U_WMR_CREATEPENINDIRECT: {
        U_PEN pen;
        require(U_WMRCREATEPENINDIRECT_get(r.data, &pen));
        object.kind = GdiObject::Pen;
        // The style field packs three values: the line style in its low bits, the end cap shifted
        // down by 8 and the join shifted down by 12.
        object.pen.style = pen.Style & U_PS_STYLE_MASK;
        object.pen.endCap = (pen.Style & U_PS_ENDCAP_MASK) >> 8;
        object.pen.join = (pen.Style & U_PS_JOIN_MASK) >> 12;
        object.pen.width = int16_t(pen.Widthw[0]);
        object.pen.color = color(pen.Color);
        break;
    }
    case U_WMR_CREATEBRUSHINDIRECT: {
        const char *brush = nullptr;
        // The record size is checked as well, because the brush fields are read from the record
        // directly: style at the brush's start, colour 2 bytes in, hatch 6 bytes in.
        require(U_WMRCREATEBRUSHINDIRECT_get(r.data, &brush)
            && r.size >= U_SIZE_WMRCREATEBRUSHINDIRECT);
        const quint64 at = r.offsetOf(brush);
        object.kind = GdiObject::Brush;
        object.brush.style = r.u16(at);
        object.brush.color = r.color(at + 2);
        object.brush.hatch = r.u16(at + 6);
        // Patterns made this way carry no bitmap: their colour stands in.
        if (object.brush.style != GdiBrush::Null && object.brush.style != GdiBrush::Hatched)
            object.brush.style = GdiBrush::Solid;
        break;
    }
    case U_WMR_CREATEFONTINDIRECT: {
        const char *font = nullptr;
        require(U_WMRCREATEFONTINDIRECT_get(r.data, &font));
        const quint64 at = r.offsetOf(font);
        // All 18 fixed bytes are checked before any is read; the bytes at 6, 7 and 13 to 16 are
        // not used.
        require(r.has(at, 18));
        object.kind = GdiObject::Font;
        GdiFont &f = object.font;
        f.height = r.i16(at);
        f.width = r.i16(at + 2);
        f.escapement = r.i16(at + 4);
        f.weight = r.i16(at + 8);
        f.italic = r.u8(at + 10);
        f.underline = r.u8(at + 11);
        f.strikeOut = r.u8(at + 12);
        f.pitchAndFamily = r.u8(at + 17);
        QByteArray face;
        // The face name ends at its first zero byte, its 32nd byte or the record's end, whichever
        // comes first.
        for (quint64 i = 0; i < 32 && r.has(at + 18 + i, 1) && r.u8(at + 18 + i) != 0; ++i)
            face.append(char(r.u8(at + 18 + i)));
        f.face = Win1252::toUnicode(face);
        break;
    }
    case U_WMR_DIBCREATEPATTERNBRUSH: {
        uint16_t style;
        uint16_t usage;
        const char *bitmap16 = nullptr;
        const char *dib = nullptr;
        require(U_WMRDIBCREATEPATTERNBRUSH_get(r.data, &style, &usage, &bitmap16, &dib));
        object.kind = GdiObject::Brush;
        object.brush.style = GdiBrush::DibPatternPt;
        // The colour is black whatever the record holds. The pattern image is set only when the
        // DIB lies inside the record, uses RGB colours and passes chargeBitmap; otherwise it stays
        // empty.
        object.brush.color = Qt::black;
        const quint64 at = dib ? r.offsetOf(dib) : r.size;
        if (at < r.size && usage == U_DIB_RGB_COLORS) {
            const QByteArrayView bytes = r.bytes(at, r.size - at);
            if (chargeBitmap(DibDecoder::pixelCount(bytes)))
                object.brush.pattern = DibDecoder::decodePacked(bytes);
        }
        break;
    }
    default:
        // Palettes, regions and old bitmaps are not drawn, but take a slot.
        break;
    }
    // Every created object, including kinds that are never drawn, takes the first free slot. The
    // indexes in later SelectObject and DeleteObject records then match the objects created before
    // them.
    objects().insertFirstFree(std::move(object));
}
