/*
 * Plays enhanced metafile records onto a GdiCanvas. readHeader checks the first record and its
 * signature, derives the picture's pixel size and the transform from device to picture
 * coordinates, and starts the picture. playRecord then takes each later record, checks it with
 * libUEMF, and hands the kinds it knows to draw. draw sets canvas state or draws directly, and
 * passes objects to createObject and text, bitmaps, regions and polygons to their own players. GDI
 * objects live in the table from objects(), keyed by the index in their record, and findObject
 * also resolves stock object indices.
 */
#include "EmfPlayer.h"

#include "GdiCanvas.h"
#include "MetafileRecord.h"
#include "PictureLimits.h"

#include <QtEndian>

#include <uemf.h>
#include <uemf_endian.h>
#include <uemf_safe.h>

#include <cstddef>

namespace {

constexpr quint32 kSignature = 0x464D4520; // " EMF"
constexpr quint32 kSetTransform = 4; // MWT_SET, which libUEMF does not name

// libUEMF's check of a record's size for its kind; `end` is the file's.
bool sized(const MetafileRecord &r, const char *end)
{
    // The size libUEMF reads from the record must equal the size recordAt already accepted.
    quint32 size = 0;
    quint32 type = 0;
    return U_emf_record_sizeok(r.data, end, &size, &type, U_IS_LE) && size == r.size;
}

// The same, and libUEMF's checks of every count and offset inside it.
bool checked(const MetafileRecord &r, const char *end)
{
    // The size check runs first, so U_emf_record_safe only reads a record already known to lie
    // inside the file.
    return sized(r, end) && U_emf_record_safe(r.data);
}

// The pens, brushes and fonts every device holds.
bool stockObject(quint32 index, GdiObject *object)
{
    switch (index) {
    case 0: // WHITE_BRUSH
    case 1: // LTGRAY_BRUSH
    case 2: // GRAY_BRUSH
    case 3: // DKGRAY_BRUSH
    case 4: // BLACK_BRUSH
    case 18: { // DC_BRUSH
        static constexpr int kGreys[] = { 255, 192, 128, 64, 0 };
        object->kind = GdiObject::Brush;
        // DC_BRUSH (18) lies outside the grey table and is white. The other four greys and black
        // come from kGreys by index.
        const int grey = index < 5 ? kGreys[index] : 255;
        object->brush.color = QColor(grey, grey, grey);
        return true;
    }
    case 5: // NULL_BRUSH
        object->kind = GdiObject::Brush;
        object->brush.style = GdiBrush::Null;
        return true;
    case 6: // WHITE_PEN
    case 7: // BLACK_PEN
    case 19: // DC_PEN
        object->kind = GdiObject::Pen;
        // DC_PEN is black, like BLACK_PEN.
        object->pen.color = index == 6 ? Qt::white : Qt::black;
        return true;
    case 8: // NULL_PEN
        object->kind = GdiObject::Pen;
        object->pen.style = GdiPen::Null;
        return true;
    case 10: // OEM_FIXED_FONT
    case 11: // ANSI_FIXED_FONT
    case 16: // SYSTEM_FIXED_FONT
        object->kind = GdiObject::Font;
        object->font.face = QStringLiteral("Courier New");
        object->font.height = -13;
        object->font.pitchAndFamily = 0x31;
        return true;
    case 12: // ANSI_VAR_FONT
    case 13: // SYSTEM_FONT
    case 14: // DEVICE_DEFAULT_FONT
    case 17: // DEFAULT_GUI_FONT
        object->kind = GdiObject::Font;
        object->font.face = QStringLiteral("MS Sans Serif");
        // DEFAULT_GUI_FONT is smaller, at 11 against 13, while SYSTEM_FONT and DEVICE_DEFAULT_FONT
        // are bold at weight 700.
        object->font.height = index == 17 ? -11 : -13;
        object->font.weight = index == 13 || index == 14 ? 700 : 400;
        object->font.pitchAndFamily = 0x22;
        return true;
    default:
        // Any other index, 9 and 15 included, names no stock object here, so findObject returns
        // null for it.
        return false;
    }
}

} // namespace

EmfPlayer::EmfPlayer() : MetafilePlayer(invalidMessage()) { }

QString EmfPlayer::invalidMessage()
{
    return QStringLiteral("Métafichier amélioré non valide");
}

MetafileRecord EmfPlayer::recordAt(quint64 offset) const
{
    const quint64 fileSize = quint64(file().size());
    // The 8 bytes of type and size must lie inside the file before the size is read.
    require(offset + 8 <= fileSize);
    const char *at = file().data() + offset;
    const quint32 size = qFromLittleEndian<quint32>(at + 4);
    // A size must be a multiple of 4, at least the 8 bytes already read, and no more than what is
    // left of the file. fileSize - offset cannot wrap, because the first require holds.
    require(size >= 8 && size % 4 == 0 && size <= fileSize - offset);
    return MetafileRecord { at, size };
}

// The header is the first record, and counts as one.
quint64 EmfPlayer::readHeader(qint64 *counted)
{
    const MetafileRecord r = recordAt(0);
    // The first record must be a header that passes every libUEMF check before any of its fields
    // is read.
    require(r.u32(0) == U_EMR_HEADER && checked(r, file().end()));
    require(r.u32(offsetof(U_EMRHEADER, dSignature)) == kSignature);
    // Empty bounds are written (0, 0, -1, -1): neither is turned round.
    const QRectF bounds = r.rectL(offsetof(U_EMRHEADER, rclBounds));
    const QRectF frame = r.rectL(offsetof(U_EMRHEADER, rclFrame));
    const QSizeF device = r.sizeL(offsetof(U_EMRHEADER, szlDevice));
    const QSizeF millimetres = r.sizeL(offsetof(U_EMRHEADER, szlMillimeters));

    // The recording device's resolution; a screen's when the header lacks it.
    QSizeF pixelsPerMm(96 / 25.4, 96 / 25.4);
    // For example, a 1920 × 1080 device of 508 × 286 mm gives about 3.78 pixels a millimetre on
    // each axis, which is 96 per inch.
    if (device.width() > 0 && device.height() > 0 && millimetres.width() > 0
        && millimetres.height() > 0)
        pixelsPerMm
            = QSizeF(device.width() / millimetres.width(), device.height() / millimetres.height());

    // The frame (hundredths of a millimetre) is the picture; without one, the
    // bounds of what was drawn (device pixels, edges included).
    QRectF frameOnDevice;
    qreal width;
    qreal height;
    if (frame.width() > 0 && frame.height() > 0) {
        // Hundredths of a millimetre times pixels per millimetre, over 100, give device pixels. A
        // frame 2540 wide at 3.78 px/mm is about 96 device pixels wide and becomes 96 picture
        // pixels, one inch at 96 per inch.
        frameOnDevice = QRectF(frame.left() * pixelsPerMm.width() / 100,
            frame.top() * pixelsPerMm.height() / 100, frame.width() * pixelsPerMm.width() / 100,
            frame.height() * pixelsPerMm.height() / 100);
        width = frame.width() * 96 / 2540;
        height = frame.height() * 96 / 2540;
    } else {
        // Bounds are inclusive, so one is added on the right and bottom. Empty bounds (0, 0, -1,
        // -1) become a rectangle of width 0, which the require below refuses.
        frameOnDevice = bounds.adjusted(0, 0, 1, 1);
        // Device pixels are turned into millimetres, then into pixels at 96 per inch.
        width = frameOnDevice.width() / pixelsPerMm.width() * 96 / 25.4;
        height = frameOnDevice.height() / pixelsPerMm.height() * 96 / 25.4;
    }
    // Non-finite sizes and empty frames are refused before anything is divided by the frame's
    // size.
    require(qIsFinite(width) && qIsFinite(height) && frameOnDevice.width() > 0
        && frameOnDevice.height() > 0);
    const QSize size = PictureLimits::fittedSize(width, height);

    // The frame's top-left is moved to the origin, then the frame is scaled so that it exactly
    // covers the fitted size on both axes.
    const QTransform toPicture
        = QTransform::fromTranslate(-frameOnDevice.left(), -frameOnDevice.top())
        * QTransform::fromScale(
            size.width() / frameOnDevice.width(), size.height() / frameOnDevice.height());
    startPicture(size, toPicture, pixelsPerMm);
    *counted = 1;
    // The first record after the header starts at the header's own size.
    return r.size;
}

bool EmfPlayer::playRecord(const MetafileRecord &r)
{
    // The kind is the record's first 32-bit word; recordAt has already checked the record's size.
    const quint32 type = r.u32(0);
    const char *end = file().end();
    // The end-of-file record is checked too, and it is the only record for which playRecord
    // returns false.
    if (type == U_EMR_EOF) {
        require(checked(r, end));
        return false;
    }
    // A second header after the first is refused.
    require(type != U_EMR_HEADER);
    // Kinds this player does not draw are skipped unread: libUEMF would
    // refuse records it does not know.
    switch (type) {
    case U_EMR_SETMAPMODE:
    case U_EMR_SETWINDOWEXTEX:
    case U_EMR_SETWINDOWORGEX:
    case U_EMR_SETVIEWPORTEXTEX:
    case U_EMR_SETVIEWPORTORGEX:
    case U_EMR_SCALEVIEWPORTEXTEX:
    case U_EMR_SCALEWINDOWEXTEX:
    case U_EMR_SETBKMODE:
    case U_EMR_SETPOLYFILLMODE:
    case U_EMR_SETTEXTALIGN:
    case U_EMR_SETTEXTCOLOR:
    case U_EMR_SETBKCOLOR:
    case U_EMR_SETSTRETCHBLTMODE:
    case U_EMR_SETARCDIRECTION:
    case U_EMR_SAVEDC:
    case U_EMR_RESTOREDC:
    case U_EMR_SETWORLDTRANSFORM:
    case U_EMR_MODIFYWORLDTRANSFORM:
    case U_EMR_MOVETOEX:
    case U_EMR_LINETO:
    case U_EMR_SELECTOBJECT:
    case U_EMR_DELETEOBJECT:
    case U_EMR_CREATEPEN:
    case U_EMR_EXTCREATEPEN:
    case U_EMR_CREATEBRUSHINDIRECT:
    case U_EMR_CREATEDIBPATTERNBRUSHPT:
    case U_EMR_CREATEMONOBRUSH:
    case U_EMR_EXTCREATEFONTINDIRECTW:
    case U_EMR_RECTANGLE:
    case U_EMR_ELLIPSE:
    case U_EMR_ROUNDRECT:
    case U_EMR_ARC:
    case U_EMR_CHORD:
    case U_EMR_PIE:
    case U_EMR_ARCTO:
    case U_EMR_ANGLEARC:
    case U_EMR_SETPIXELV:
    case U_EMR_POLYGON:
    case U_EMR_POLYLINE:
    case U_EMR_POLYBEZIER:
    case U_EMR_POLYLINETO:
    case U_EMR_POLYBEZIERTO:
    case U_EMR_POLYGON16:
    case U_EMR_POLYLINE16:
    case U_EMR_POLYBEZIER16:
    case U_EMR_POLYLINETO16:
    case U_EMR_POLYBEZIERTO16:
    case U_EMR_POLYPOLYGON:
    case U_EMR_POLYPOLYLINE:
    case U_EMR_POLYPOLYGON16:
    case U_EMR_POLYPOLYLINE16:
    case U_EMR_POLYDRAW:
    case U_EMR_POLYDRAW16:
    case U_EMR_EXTTEXTOUTA:
    case U_EMR_EXTTEXTOUTW:
    case U_EMR_STRETCHDIBITS:
    case U_EMR_SETDIBITSTODEVICE:
    case U_EMR_BITBLT:
    case U_EMR_STRETCHBLT:
    case U_EMR_MASKBLT:
    case U_EMR_ALPHABLEND:
    case U_EMR_TRANSPARENTBLT:
    case U_EMR_INTERSECTCLIPRECT:
    case U_EMR_EXCLUDECLIPRECT:
    case U_EMR_OFFSETCLIPRGN:
    case U_EMR_EXTSELECTCLIPRGN:
    case U_EMR_FILLRGN:
    case U_EMR_PAINTRGN:
    case U_EMR_BEGINPATH:
    case U_EMR_ENDPATH:
    case U_EMR_CLOSEFIGURE:
    case U_EMR_FILLPATH:
    case U_EMR_STROKEPATH:
    case U_EMR_STROKEANDFILLPATH:
    case U_EMR_SELECTCLIPPATH:
    case U_EMR_ABORTPATH:
        // Every kind listed here passes libUEMF's full check before draw reads any of its fields.
        require(checked(r, end));
        break;
    case U_EMR_SMALLTEXTOUT:
        // libUEMF's check of this record counts the rectangle ETO_NO_RECT
        // leaves out, and one byte a character: only its size is left to
        // libUEMF, playText checks the rest.
        require(sized(r, end));
        break;
    default:
        // Kinds not listed return true without being drawn.
        return true;
    }
    draw(type, r);
    return true;
}

void EmfPlayer::draw(quint32 type, const MetafileRecord &r)
{
    GdiCanvas &c = canvas();
    GdiState &s = c.state();
    constexpr quint64 kFirst = sizeof(U_EMR); // the first field after type and size
    switch (type) {
    case U_EMR_SETMAPMODE:
        c.setMapMode(int(r.u32(kFirst)));
        break;
    case U_EMR_SETWINDOWEXTEX:
        c.setWindowExt(r.sizeL(kFirst));
        break;
    case U_EMR_SETWINDOWORGEX:
        c.setWindowOrg(r.pointL(kFirst));
        break;
    case U_EMR_SETVIEWPORTEXTEX:
        c.setViewportExt(r.sizeL(kFirst));
        break;
    case U_EMR_SETVIEWPORTORGEX:
        c.setViewportOrg(r.pointL(kFirst));
        break;
    case U_EMR_SCALEVIEWPORTEXTEX:
    case U_EMR_SCALEWINDOWEXTEX: {
        // The viewport record's offsets serve both scale kinds.
        const qreal xNum = r.i32(offsetof(U_EMRSCALEVIEWPORTEXTEX, xNum));
        const qreal xDenom = r.i32(offsetof(U_EMRSCALEVIEWPORTEXTEX, xDenom));
        const qreal yNum = r.i32(offsetof(U_EMRSCALEVIEWPORTEXTEX, yNum));
        const qreal yDenom = r.i32(offsetof(U_EMRSCALEVIEWPORTEXTEX, yDenom));
        if (type == U_EMR_SCALEWINDOWEXTEX)
            c.scaleWindowExt(xNum, xDenom, yNum, yDenom);
        else
            c.scaleViewportExt(xNum, xDenom, yNum, yDenom);
        break;
    }
    case U_EMR_SETBKMODE:
        // Any mode other than U_OPAQUE counts as a transparent background.
        s.opaqueBackground = r.u32(kFirst) == U_OPAQUE;
        break;
    case U_EMR_SETPOLYFILLMODE:
        // Any mode other than U_WINDING leaves windingFill false.
        s.windingFill = r.u32(kFirst) == U_WINDING;
        break;
    case U_EMR_SETTEXTALIGN:
        s.textAlign = r.u32(kFirst);
        break;
    case U_EMR_SETTEXTCOLOR:
        s.textColor = r.color(kFirst);
        break;
    case U_EMR_SETBKCOLOR:
        s.bkColor = r.color(kFirst);
        break;
    case U_EMR_SETSTRETCHBLTMODE:
        // Only halftone stretching counts as smooth.
        s.smoothStretch = r.u32(kFirst) == U_STRETCH_HALFTONE;
        break;
    case U_EMR_SETARCDIRECTION:
        s.clockwiseArcs = r.u32(kFirst) == U_AD_CLOCKWISE;
        break;
    case U_EMR_SAVEDC:
        c.saveState();
        break;
    case U_EMR_RESTOREDC:
        // The saved-state index is passed signed, as the record holds it.
        c.restoreState(r.i32(kFirst));
        break;
    case U_EMR_SETWORLDTRANSFORM:
        // SETWORLDTRANSFORM becomes a modify with the set mode, so one canvas call serves both
        // records.
        c.modifyWorldTransform(r.xform(kFirst), kSetTransform);
        break;
    case U_EMR_MODIFYWORLDTRANSFORM:
        c.modifyWorldTransform(r.xform(kFirst), r.u32(offsetof(U_EMRMODIFYWORLDTRANSFORM, iMode)));
        break;
    case U_EMR_MOVETOEX:
        c.moveTo(r.pointL(kFirst));
        break;
    case U_EMR_LINETO:
        c.lineTo(r.pointL(kFirst));
        break;
    case U_EMR_SELECTOBJECT:
        selectObject(r.u32(kFirst));
        break;
    case U_EMR_DELETEOBJECT:
        objects().remove(r.u32(kFirst));
        break;
    case U_EMR_CREATEPEN:
    case U_EMR_EXTCREATEPEN:
    case U_EMR_CREATEBRUSHINDIRECT:
    case U_EMR_CREATEDIBPATTERNBRUSHPT:
    case U_EMR_CREATEMONOBRUSH:
    case U_EMR_EXTCREATEFONTINDIRECTW:
        createObject(type, r);
        break;
    case U_EMR_RECTANGLE:
        c.rectangle(r.rectL(kFirst));
        break;
    case U_EMR_ELLIPSE:
        c.ellipse(r.rectL(kFirst));
        break;
    case U_EMR_ROUNDRECT:
        c.roundRect(r.rectL(kFirst), r.sizeL(offsetof(U_EMRROUNDRECT, szlCorner)));
        break;
    case U_EMR_ARC:
    case U_EMR_CHORD:
    case U_EMR_PIE:
    case U_EMR_ARCTO: {
        const GdiCanvas::ArcKind kind = type == U_EMR_ARC ? GdiCanvas::Arc
            : type == U_EMR_CHORD                         ? GdiCanvas::Chord
            : type == U_EMR_PIE                           ? GdiCanvas::Pie
                                                          : GdiCanvas::ArcTo;
        // ARC's offsets for box, start point and end point serve all four kinds.
        c.arc(kind, r.rectL(offsetof(U_EMRARC, rclBox)), r.pointL(offsetof(U_EMRARC, ptlStart)),
            r.pointL(offsetof(U_EMRARC, ptlEnd)));
        break;
    }
    case U_EMR_ANGLEARC:
        // The radius is read unsigned, and the start and sweep angles as 32-bit floats.
        c.angleArc(r.pointL(offsetof(U_EMRANGLEARC, ptlCenter)),
            r.u32(offsetof(U_EMRANGLEARC, nRadius)), r.f32(offsetof(U_EMRANGLEARC, eStartAngle)),
            r.f32(offsetof(U_EMRANGLEARC, eSweepAngle)));
        break;
    case U_EMR_SETPIXELV:
        c.setPixel(r.pointL(offsetof(U_EMRSETPIXELV, ptlPixel)),
            r.color(offsetof(U_EMRSETPIXELV, crColor)));
        break;
    case U_EMR_EXTTEXTOUTA:
    case U_EMR_EXTTEXTOUTW:
    case U_EMR_SMALLTEXTOUT:
        playText(type, r);
        break;
    case U_EMR_STRETCHDIBITS:
    case U_EMR_SETDIBITSTODEVICE:
    case U_EMR_BITBLT:
    case U_EMR_STRETCHBLT:
    case U_EMR_MASKBLT:
    case U_EMR_ALPHABLEND:
    case U_EMR_TRANSPARENTBLT:
        playBitmap(type, r);
        break;
    case U_EMR_INTERSECTCLIPRECT:
        c.intersectClip(r.rectL(kFirst));
        break;
    case U_EMR_EXCLUDECLIPRECT:
        c.excludeClip(r.rectL(kFirst));
        break;
    case U_EMR_OFFSETCLIPRGN:
        c.offsetClip(r.pointL(kFirst));
        break;
    case U_EMR_EXTSELECTCLIPRGN:
    case U_EMR_FILLRGN:
    case U_EMR_PAINTRGN:
        playRegion(type, r);
        break;
    case U_EMR_BEGINPATH:
        c.beginPath();
        break;
    case U_EMR_ENDPATH:
        c.endPath();
        break;
    case U_EMR_CLOSEFIGURE:
        c.closeFigure();
        break;
    case U_EMR_FILLPATH:
        c.fillPath();
        break;
    case U_EMR_STROKEPATH:
        c.strokePath();
        break;
    case U_EMR_STROKEANDFILLPATH:
        c.strokeAndFillPath();
        break;
    case U_EMR_SELECTCLIPPATH:
        c.selectClipPath(r.u32(kFirst));
        break;
    case U_EMR_ABORTPATH:
        c.abortPath();
        break;
    default:
        // The only kinds left here are the polygon, polyline, Bézier and POLYDRAW records, all of
        // which go to playPolygons.
        playPolygons(type, r);
        break;
    }
}

void EmfPlayer::createObject(quint32 type, const MetafileRecord &r)
{
    constexpr quint64 kIndex = sizeof(U_EMR);
    GdiObject object;
    switch (type) {
    case U_EMR_CREATEPEN: {
        const quint64 pen = offsetof(U_EMRCREATEPEN, lopn);
        const quint32 style = r.u32(pen + offsetof(U_LOGPEN, lopnStyle));
        object.kind = GdiObject::Pen;
        // Only the style bits are kept. CREATEPEN has no cap or join, so those keep their default
        // values.
        object.pen.style = style & U_PS_STYLE_MASK;
        object.pen.width = r.i32(pen + offsetof(U_LOGPEN, lopnWidth));
        object.pen.color = r.color(pen + offsetof(U_LOGPEN, lopnColor));
        break;
    }
    case U_EMR_EXTCREATEPEN: {
        const quint64 pen = offsetof(U_EMREXTCREATEPEN, elp);
        const quint32 style = r.u32(pen + offsetof(U_EXTLOGPEN, elpPenStyle));
        object.kind = GdiObject::Pen;
        object.pen.style = style & U_PS_STYLE_MASK;
        // The end cap bits sit at 8 to 11 and the join bits at 12 to 15, and each is shifted down
        // to a small number.
        object.pen.endCap = (style & U_PS_ENDCAP_MASK) >> 8;
        object.pen.join = (style & U_PS_JOIN_MASK) >> 12;
        object.pen.geometric = style & U_PS_GEOMETRIC;
        // A cosmetic pen gets width 0 whatever width the record holds.
        object.pen.width = object.pen.geometric ? r.u32(pen + offsetof(U_EXTLOGPEN, elpWidth)) : 0;
        object.pen.color = r.color(pen + offsetof(U_EXTLOGPEN, elpColor));
        // A pen whose brush style is null becomes a null pen, whatever its pen style.
        if (r.u32(pen + offsetof(U_EXTLOGPEN, elpBrushStyle)) == U_BS_NULL)
            object.pen.style = GdiPen::Null;
        break;
    }
    case U_EMR_CREATEBRUSHINDIRECT: {
        const quint64 brush = offsetof(U_EMRCREATEBRUSHINDIRECT, lb);
        object.kind = GdiObject::Brush;
        object.brush.style = r.u32(brush + offsetof(U_LOGBRUSH, lbStyle));
        object.brush.color = r.color(brush + offsetof(U_LOGBRUSH, lbColor));
        object.brush.hatch = r.u32(brush + offsetof(U_LOGBRUSH, lbHatch));
        break;
    }
    case U_EMR_CREATEDIBPATTERNBRUSHPT:
    case U_EMR_CREATEMONOBRUSH: {
        object.kind = GdiObject::Brush;
        // Both kinds become a pattern brush built from the record's bitmap, with its colour set to
        // black.
        object.brush.style = GdiBrush::DibPatternPt;
        object.brush.color = Qt::black;
        // bitmap() gets the colour usage and the offsets and sizes of the info and bits inside the
        // record.
        object.brush.pattern = bitmap(r, r.u32(offsetof(U_EMRCREATEDIBPATTERNBRUSHPT, iUsage)),
            r.u32(offsetof(U_EMRCREATEDIBPATTERNBRUSHPT, offBmi)),
            r.u32(offsetof(U_EMRCREATEDIBPATTERNBRUSHPT, cbBmi)),
            r.u32(offsetof(U_EMRCREATEDIBPATTERNBRUSHPT, offBits)),
            r.u32(offsetof(U_EMRCREATEDIBPATTERNBRUSHPT, cbBits)));
        break;
    }
    case U_EMR_EXTCREATEFONTINDIRECTW: {
        const quint64 font = offsetof(U_EMREXTCREATEFONTINDIRECTW, elfw);
        object.kind = GdiObject::Font;
        GdiFont &f = object.font;
        f.height = r.i32(font + offsetof(U_LOGFONT, lfHeight));
        f.width = r.i32(font + offsetof(U_LOGFONT, lfWidth));
        f.escapement = r.i32(font + offsetof(U_LOGFONT, lfEscapement));
        f.weight = r.i32(font + offsetof(U_LOGFONT, lfWeight));
        f.italic = r.u8(font + offsetof(U_LOGFONT, lfItalic));
        f.underline = r.u8(font + offsetof(U_LOGFONT, lfUnderline));
        f.strikeOut = r.u8(font + offsetof(U_LOGFONT, lfStrikeOut));
        f.pitchAndFamily = r.u8(font + offsetof(U_LOGFONT, lfPitchAndFamily));
        const quint64 face = font + offsetof(U_LOGFONT, lfFaceName);
        // The face name is UTF-16. It ends at the first 0, after U_LF_FACESIZE characters, or
        // where the record ends, whichever comes first.
        for (quint64 i = 0; i < U_LF_FACESIZE && r.has(face + 2 * i, 2); ++i) {
            const quint16 ch = r.u16(face + 2 * i);
            if (ch == 0)
                break;
            f.face.append(QChar(ch));
        }
        break;
    }
    default:
        return;
    }
    // The object is stored at the index the record names. Kinds not handled above have already
    // returned, so nothing is stored for them.
    objects().insert(r.u32(kIndex), std::move(object));
}

const GdiObject *EmfPlayer::findObject(quint32 index, GdiObject *stock) const
{
    // An index with the U_STOCK_OBJECT bit set names a stock object, which is built into the
    // caller's stock object; any other index is looked up in the table.
    if (index & U_STOCK_OBJECT)
        return stockObject(index & ~U_STOCK_OBJECT, stock) ? stock : nullptr;
    return objects().find(index);
}
