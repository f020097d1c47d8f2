// The canvas's lines, shapes and bitmaps, in logical units; inside a path
// bracket they add to the path instead of drawing.
#include "GdiCanvas.h"

#include "GdiGeometry.h"

#include <QImage>
#include <QtMath>

#include <cmath>

using namespace GdiGeometry;

// Maps the logical box to picture pixels, passes its corners through onPixel, then pulls the right
// and bottom edges in by one pixel so the far edges are left out; for example, logical 0..10 at
// scale 1 ends as 0..9. A side under one pixel keeps its size, so it never turns negative.
QRectF GdiCanvas::pictureBox(const QRectF &box) const
{
    const QRectF mapped = transform().mapRect(box).normalized();
    QRectF r(onPixel(mapped.topLeft()), onPixel(mapped.bottomRight()));
    if (r.width() >= 1)
        r.setRight(r.right() - 1);
    if (r.height() >= 1)
        r.setBottom(r.bottom() - 1);
    return r;
}

// With an axis-aligned transform the box is snapped through pictureBox. Otherwise the rectangle is
// built in logical units and the whole path is mapped, so a rotation or shear yields a
// parallelogram.
QPainterPath GdiCanvas::boxPath(const QRectF &box, const QTransform &t) const
{
    QPainterPath path;
    if (isAxisAligned(t)) {
        path.addRect(pictureBox(box));
    } else {
        path.addRect(box.normalized());
        path = t.map(path);
    }
    return path;
}

void GdiCanvas::moveTo(QPointF point)
{
    // Only moves the pen and draws nothing; inside a path bracket it starts a new figure at the
    // mapped point.
    m_state.current = point;
    if (m_pathOpen)
        m_path.moveTo(onPixel(transform().map(point)));
}

void GdiCanvas::lineTo(QPointF point)
{
    const QTransform t = transform();
    QPainterPath line;
    line.moveTo(onPixel(t.map(m_state.current)));
    line.lineTo(onPixel(t.map(point)));
    // The current position changes only after the segment has been built from the old one;
    // continueFigure true below lets the segment extend the open figure.
    m_state.current = point;
    if (m_pathOpen)
        addToPath(line, true);
    else
        draw(line, false, true);
}

void GdiCanvas::polyline(const QPolygonF &points, bool fromCurrent)
{
    if (points.isEmpty())
        return;
    const QTransform t = transform();
    QPainterPath path;
    // With fromCurrent (the "To" form) the line starts at the current position and every point is
    // a vertex; otherwise the first point is only the start.
    path.moveTo(onPixel(t.map(fromCurrent ? m_state.current : points.first())));
    for (qsizetype i = fromCurrent ? 0 : 1; i < points.size(); ++i)
        path.lineTo(onPixel(t.map(points.at(i))));
    if (fromCurrent)
        m_state.current = points.last();
    if (m_pathOpen)
        addToPath(path, fromCurrent);
    else
        draw(path, false, true);
}

void GdiCanvas::polyBezier(const QPolygonF &points, bool fromCurrent)
{
    if (points.isEmpty())
        return;
    const QTransform t = transform();
    QPainterPath path;
    path.moveTo(onPixel(t.map(fromCurrent ? m_state.current : points.first())));
    qsizetype i = fromCurrent ? 0 : 1;
    // Each curve takes three points, and leftovers are dropped. For example, fromCurrent with 7
    // points draws curves at i = 0 and 3, stops at i = 6, and the current position becomes
    // points[5].
    for (; i + 2 < points.size(); i += 3)
        path.cubicTo(onPixel(t.map(points.at(i))), onPixel(t.map(points.at(i + 1))),
            onPixel(t.map(points.at(i + 2))));
    // With fromCurrent and fewer than three points, i stays 0 and the current position is kept.
    if (fromCurrent && i > 0)
        m_state.current = points.at(i - 1);
    if (m_pathOpen)
        addToPath(path, fromCurrent);
    else
        draw(path, false, true);
}

void GdiCanvas::polyDraw(const QPolygonF &points, const QByteArray &types)
{
    const QTransform t = transform();
    QPainterPath path;
    path.moveTo(onPixel(t.map(m_state.current)));
    const qsizetype n = qMin(points.size(), types.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Bit 1 is the close-figure flag, masked off here; 6 is a move, 2 a line and 4 a Bézier.
        const int type = quint8(types.at(i)) & ~1;
        const QPointF p = onPixel(t.map(points.at(i)));
        if (type == 6) {
            path.moveTo(p);
        } else if (type == 2) {
            path.lineTo(p);
        } else if (type == 4 && i + 2 < n) {
            path.cubicTo(p, onPixel(t.map(points.at(i + 1))), onPixel(t.map(points.at(i + 2))));
            i += 2;
        } else {
            continue;
        }
        // After `i += 2`, i names the curve's last point, so the current position and the close
        // flag come from it.
        m_state.current = points.at(i);
        if (quint8(types.at(i)) & 1)
            path.closeSubpath();
    }
    if (m_pathOpen)
        addToPath(path, true);
    else
        draw(path, false, true);
}

void GdiCanvas::polygon(const QPolygonF &points)
{
    // A single point encloses nothing and is dropped.
    if (points.size() < 2)
        return;
    QPainterPath path;
    path.addPolygon(onPixels(transform().map(points)));
    path.closeSubpath();
    if (m_pathOpen)
        addToPath(path, false);
    else
        draw(path, true, true);
}

void GdiCanvas::polyPolygon(const QList<QPolygonF> &polygons)
{
    const QTransform t = transform();
    QPainterPath path;
    for (const QPolygonF &points : polygons) {
        // All polygons go into one path, so a single draw call fills and strokes them together.
        if (points.size() < 2)
            continue;
        path.addPolygon(onPixels(t.map(points)));
        path.closeSubpath();
    }
    if (m_pathOpen)
        addToPath(path, false);
    else
        draw(path, true, true);
}

void GdiCanvas::polyPolyline(const QList<QPolygonF> &polylines)
{
    const QTransform t = transform();
    QPainterPath path;
    for (const QPolygonF &points : polylines) {
        // Each polyline starts its own subpath and stays open; it is only stroked.
        if (!points.isEmpty())
            path.addPolygon(onPixels(t.map(points)));
    }
    if (m_pathOpen)
        addToPath(path, false);
    else
        draw(path, false, true);
}

void GdiCanvas::rectangle(const QRectF &box)
{
    const QPainterPath path = boxPath(box, transform());
    if (m_pathOpen)
        addToPath(path, false);
    else
        draw(path, true, true);
}

void GdiCanvas::roundRect(const QRectF &box, QSizeF corner)
{
    const QTransform t = transform();
    QPainterPath path;
    if (isAxisAligned(t)) {
        // The corner size is the full width and height of the corner ellipse, halved into radii
        // and scaled by the diagonal of the transform. For example, a 20×10 corner at scale 2
        // gives 20 and 10 pixels.
        const qreal rx = qAbs(corner.width() * t.m11()) / 2;
        const qreal ry = qAbs(corner.height() * t.m22()) / 2;
        path.addRoundedRect(pictureBox(box), rx, ry);
    } else {
        path.addRoundedRect(box.normalized(), qAbs(corner.width()) / 2, qAbs(corner.height()) / 2);
        path = t.map(path);
    }
    if (m_pathOpen)
        addToPath(path, false);
    else
        draw(path, true, true);
}

void GdiCanvas::ellipse(const QRectF &box)
{
    const QTransform t = transform();
    QPainterPath path;
    QRectF onPicture;
    // The snapped box is handed to draw only when the transform is axis-aligned; otherwise
    // onPicture stays empty.
    if (isAxisAligned(t)) {
        onPicture = pictureBox(box);
        path.addEllipse(onPicture);
    } else {
        path.addEllipse(box.normalized());
        path = t.map(path);
    }
    if (m_pathOpen)
        addToPath(path, false);
    else
        draw(path, true, true, onPicture);
}

QPainterPath GdiCanvas::arcPath(
    ArcKind kind, const QRectF &box, QPointF start, QPointF end, QPointF *endPoint) const
{
    // Arcs run counter-clockwise as seen on the picture (or clockwise when
    // the file asks), between the rays from the centre through two points.
    const QTransform t = transform();
    const bool aligned = isAxisAligned(t);
    const QRectF r = aligned ? pictureBox(box) : box.normalized();
    const QPointF s = aligned ? t.map(start) : start;
    const QPointF e = aligned ? t.map(end) : end;
    const QPointF c = r.center();
    const qreal rx = r.width() / 2;
    const qreal ry = r.height() / 2;
    // A flat or non-finite box yields an empty path, which arc() takes as nothing to draw.
    if (!(rx > 0 && ry > 0) || !isFinite(r))
        return {};
    const auto angle = [&](QPointF p) {
        // Dividing by the radii gives the ellipse's parameter angle for each ray. Negating y makes
        // angles grow counter-clockwise on a picture whose y runs downward.
        return qRadiansToDegrees(std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx));
    };
    const qreal a0 = angle(s);
    const qreal a1 = angle(e);
    if (!qIsFinite(a0) || !qIsFinite(a1))
        return {};
    // For example, a0 = 90 and a1 = 0 give -90, which becomes 270 counter-clockwise and stays -90
    // clockwise. Equal angles give a full turn in the chosen direction.
    qreal sweep = std::fmod(a1 - a0, 360.0);
    if (m_state.clockwiseArcs) {
        if (sweep >= 0)
            sweep -= 360;
    } else if (sweep <= 0) {
        sweep += 360;
    }
    const auto onEllipse = [&](qreal degrees) {
        const qreal a = qDegreesToRadians(degrees);
        return QPointF(c.x() + rx * std::cos(a), c.y() - ry * std::sin(a));
    };
    QPainterPath path;
    // A pie starts at the centre, and closeSubpath then draws the second radius; a chord closes
    // straight across.
    if (kind == Pie) {
        path.moveTo(c);
        path.lineTo(onEllipse(a0));
    } else {
        path.moveTo(onEllipse(a0));
    }
    path.arcTo(r, a0, sweep);
    if (kind == Pie || kind == Chord)
        path.closeSubpath();
    // The end is recomputed from the angle rather than taken from the path, and mapped to the
    // picture when the path was built in logical units.
    const QPointF last = onEllipse(a0 + sweep);
    if (endPoint)
        *endPoint = aligned ? last : t.map(last);
    return aligned ? path : t.map(path);
}

void GdiCanvas::arc(ArcKind kind, const QRectF &box, QPointF start, QPointF end)
{
    QPointF last;
    QPainterPath path = arcPath(kind, box, start, end, &last);
    if (path.isEmpty())
        return;
    // ArcTo joins the current position to the arc's start with a line, and the current position
    // becomes the arc's end, brought back to logical units.
    if (kind == ArcTo) {
        QPainterPath joined;
        joined.moveTo(onPixel(transform().map(m_state.current)));
        joined.connectPath(path);
        path = joined;
        m_state.current = toLogical(last);
    }
    if (m_pathOpen)
        addToPath(path, kind == ArcTo);
    else
        draw(path, kind == Chord || kind == Pie, true);
}

void GdiCanvas::angleArc(QPointF center, qreal radius, qreal startDegrees, qreal sweepDegrees)
{
    // Non-finite input is dropped before any state changes.
    if (!qIsFinite(startDegrees) || !qIsFinite(sweepDegrees) || !qIsFinite(radius))
        return;
    const QRectF box(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
    const auto at = [&](qreal degrees) {
        const qreal a = qDegreesToRadians(degrees);
        return QPointF(center.x() + radius * std::cos(a), center.y() - radius * std::sin(a));
    };
    QPainterPath logical;
    logical.moveTo(m_state.current);
    logical.lineTo(at(startDegrees));
    // The drawn sweep is clamped to one turn each way, while the new current position below uses
    // the unclamped sweep.
    logical.arcTo(box, startDegrees, qBound(-360.0, sweepDegrees, 360.0));
    m_state.current = at(startDegrees + sweepDegrees);
    // The path is built in logical units and mapped whole, without onPixel snapping.
    const QPainterPath path = transform().map(logical);
    if (m_pathOpen)
        addToPath(path, true);
    else
        draw(path, false, true);
}

void GdiCanvas::setPixel(QPointF point, const QColor &color)
{
    const QPointF p = transform().map(point);
    // The point is floored to the whole pixel that holds it. admit may refuse it once the work
    // allowance is spent.
    const QRectF pixel(std::floor(p.x()), std::floor(p.y()), 1, 1);
    if (!admit(pixel, 0))
        return;
    prepare();
    m_painter.fillRect(pixel, color);
}

void GdiCanvas::drawImage(const QRectF &destination, const QImage &image, const QRectF &source)
{
    // The source is cut to the bitmap. A zero-size source is refused because the scale factors
    // below divide by its size.
    const QRectF src = source.normalized() & QRectF(image.rect());
    if (image.isNull() || src.isEmpty() || source.width() == 0 || source.height() == 0)
        return;
    // The source part goes onto the destination; opposite signs mirror it.
    const qreal sx = destination.width() / source.width();
    const qreal sy = destination.height() / source.height();
    // The steps move the source's corner to the origin, scale it to the destination, move it
    // there, then map logical units to the picture. For example, source (10,0,20,20) onto
    // destination (0,0,40,-40) gives sx = 2 and sy = -2, drawn flipped.
    const QTransform placement = QTransform::fromTranslate(-source.x(), -source.y())
        * QTransform::fromScale(sx, sy)
        * QTransform::fromTranslate(destination.x(), destination.y()) * transform();
    if (!isFinite(placement) || !admit(placement.mapRect(src), 0))
        return;
    prepare();
    m_painter.setTransform(placement);
    m_painter.drawImage(src.topLeft(), image, src);
    // The transform is reset so later drawing uses plain picture pixels.
    m_painter.resetTransform();
}

void GdiCanvas::patBlt(const QRectF &destination, quint32 rop)
{
    QBrush fill;
    // Unknown raster operations return early and draw nothing.
    switch (rop) {
    case 0x00F00021: // PATCOPY
    case 0x005A0049: // PATINVERT, drawn as a copy
        fill = brush(m_state.brush);
        break;
    case 0x00000042: // BLACKNESS
        fill = QBrush(Qt::black);
        break;
    case 0x00FF0062: // WHITENESS
        fill = QBrush(Qt::white);
        break;
    default:
        return;
    }
    QPainterPath path;
    path.addPolygon(onPixels(transform().map(QPolygonF(destination.normalized()))));
    path.closeSubpath();
    // Work is charged by the path's bounds and edges before anything is drawn.
    if (!admit(path.controlPointRect(), edgeWork(path)))
        return;
    prepare();
    fillPatternGaps(fill, Qt::NoPen);
    m_painter.fillPath(path, fill);
    // The painter is left with a transparent background for whatever draws next.
    m_painter.setBackgroundMode(Qt::TransparentMode);
}

void GdiCanvas::fillRects(const QList<QRectF> &rects, const GdiBrush &fill)
{
    // The rectangles are already in device pixels, so they skip the logical transform; the work
    // charged is one unit per rectangle.
    const QList<QRect> picture = pictureRects(rects);
    QRect bounds;
    for (const QRect &r : picture)
        bounds |= r;
    if (!admit(QRectF(bounds), picture.size()))
        return;
    prepare();
    const QBrush b = brush(fill);
    fillPatternGaps(b, Qt::NoPen);
    for (const QRect &r : picture)
        m_painter.fillRect(r, b);
    m_painter.setBackgroundMode(Qt::TransparentMode);
}
