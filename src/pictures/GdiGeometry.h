#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <cmath>

// How the drawing interface puts shapes on pixels, for the canvas's files.
namespace GdiGeometry {

inline bool isFinite(const QRectF &r)
{
    return qIsFinite(r.x()) && qIsFinite(r.y()) && qIsFinite(r.width()) && qIsFinite(r.height());
}

inline bool isFinite(const QTransform &t)
{
    return qIsFinite(t.m11()) && qIsFinite(t.m12()) && qIsFinite(t.m21()) && qIsFinite(t.m22())
        && qIsFinite(t.dx()) && qIsFinite(t.dy());
}

// Axis-aligned mappings keep the drawing interface's rule that a shape's
// right and bottom edges are left out; others draw the shape as mapped.
inline bool isAxisAligned(const QTransform &t)
{
    return t.type() <= QTransform::TxScale;
}

// The drawing interface places points on whole device pixels; this also keeps
// a scaled edge from landing a hair short of its pixel.
inline QPointF onPixel(QPointF p)
{
    return QPointF(std::round(p.x()), std::round(p.y()));
}

inline QPolygonF onPixels(QPolygonF points)
{
    for (QPointF &p : points)
        p = onPixel(p);
    return points;
}

} // namespace GdiGeometry
