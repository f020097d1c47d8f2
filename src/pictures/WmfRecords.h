#pragma once

#include "MetafileRecord.h"

#include <QColor>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QVector>

#include <uwmf.h>

// Old metafile records read into Qt's values by libUEMF's readers, each read
// checked against its record: one that does not hold what its kind needs
// refuses the file.
namespace WmfRecords {

inline QColor color(const U_COLORREF &c)
{
    return QColor(c.Red, c.Green, c.Blue);
}

inline QPointF point(const U_POINT16 &p)
{
    return QPointF(p.x, p.y);
}

inline QRectF rect(const U_RECT16 &r)
{
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

// Where a bitmap record draws, and from which part of its bitmap.
struct BitmapPlacement
{
    QRectF destination;
    QPointF source;
    QSizeF sourceSize;
    quint32 rop = U_SRCCOPY;
    const char *dib = nullptr; // none: the destination is filled as PatBlt does
    bool paletteColours = false; // colours given as palette indexes
    bool bottomUp = false; // the source is counted from the bitmap's bottom row
};

// The placement a DibBitBlt, DibStretchBlt, StretchDib or SetDibToDev
// record gives.
BitmapPlacement bitmapPlacement(quint32 type, const MetafileRecord &r);

// The polygons of a Polygon, Polyline or PolyPolygon record.
QList<QPolygonF> polygons(quint32 type, const MetafileRecord &r);

// What a TextOut or ExtTextOut record draws.
struct TextRecord
{
    QPointF at;
    QByteArrayView bytes;
    QVector<qreal> advances;
    quint32 options = 0;
    QRectF box;
};

TextRecord textRecord(quint32 type, const MetafileRecord &r);

// The logical points a drawing record reaches: its shape's box or points, a
// text's reference point and rectangle, a bitmap's destination.
QPolygonF reachedPoints(quint32 type, const MetafileRecord &r);

// The size of the record at `at`, 0 when it does not lie within the file.
quint64 recordSize(const char *begin, quint64 at, quint64 end);

} // namespace WmfRecords
