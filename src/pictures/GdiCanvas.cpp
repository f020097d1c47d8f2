/*
 * Plays the drawing interface's device context on a QPainter over a picture. Logical coordinates
 * reach the picture through `transform()`, which composes the world transform, the page mapping of
 * the map mode, and the fixed device-to-picture mapping. Clip changes only mark `m_clipDirty`;
 * `prepare` hands the clip to the painter before the next paint. Every clip change and shape is
 * charged work, and once `kMaxWork` is passed, `admit` refuses all later drawing. Paths gather in
 * `m_path` from `beginPath` until a fill, stroke or clip selection uses them and then clears them.
 */
#include "GdiCanvas.h"

#include "GdiGeometry.h"
#include "PictureLimits.h"

#include <QImage>

#include <cmath>

using GdiGeometry::isFinite;

// The painter is opened on `image`, so the image must outlive the canvas; `m_bounds` is the whole
// picture.
GdiCanvas::GdiCanvas(QImage *image, const QTransform &deviceToPicture, QSizeF pixelsPerMm)
    : m_image(image), m_painter(image), m_deviceToPicture(deviceToPicture),
      m_pixelsPerMm(pixelsPerMm), m_bounds(image->rect())
{
    // The drawing interface does not smooth edges; text keeps Qt's smoothing.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

void GdiCanvas::saveState()
{
    // Saves beyond `kMaxSavedStates` are dropped without notice, so later restores find fewer
    // states.
    if (m_saved.size() < PictureLimits::kMaxSavedStates)
        m_saved.append(m_state);
}

// A negative `which` counts back from the newest save, and a positive one is a 1-based index; zero
// or any index outside the stack is ignored. For example, with 3 saves, -1 gives keep = 2,
// restores the newest save and leaves 2. A value of 1 gives keep = 0, restores the first save and
// empties the stack.
void GdiCanvas::restoreState(qint32 which)
{
    const qint64 count = m_saved.size();
    qint64 keep;
    if (which < 0)
        keep = count + qint64(which);
    else if (which > 0)
        keep = qint64(which) - 1;
    else
        return;
    if (keep < 0 || keep >= count)
        return;
    m_state = m_saved.at(keep);
    m_saved.resize(keep);
    // The restored state may carry a different clip, so the painter's clip must be set again.
    m_clipDirty = true;
}

void GdiCanvas::setMapMode(int mode)
{
    if (mode >= GdiState::Text && mode <= GdiState::Anisotropic)
        m_state.mapMode = mode;
}

void GdiCanvas::setWindowExt(QSizeF extent)
{
    // Zero extents are ignored, so the isotropic and anisotropic scales in `transform()` never
    // divide by zero.
    if (extent.width() != 0 && extent.height() != 0)
        m_state.windowExt = extent;
}

void GdiCanvas::setViewportExt(QSizeF extent)
{
    if (extent.width() != 0 && extent.height() != 0)
        m_state.viewportExt = extent;
}

void GdiCanvas::scaleWindowExt(qreal xNum, qreal xDenom, qreal yNum, qreal yDenom)
{
    // For example, a window extent of 1000 by 500 scaled by 1/2 and 3/1 becomes 500 by 1500. A
    // zero result is dropped by `setWindowExt`.
    if (xDenom != 0 && yDenom != 0)
        setWindowExt(QSizeF(
            m_state.windowExt.width() * xNum / xDenom, m_state.windowExt.height() * yNum / yDenom));
}

void GdiCanvas::scaleViewportExt(qreal xNum, qreal xDenom, qreal yNum, qreal yDenom)
{
    if (xDenom != 0 && yDenom != 0)
        setViewportExt(QSizeF(m_state.viewportExt.width() * xNum / xDenom,
            m_state.viewportExt.height() * yNum / yDenom));
}

void GdiCanvas::modifyWorldTransform(const QTransform &matrix, quint32 mode)
{
    QTransform world = m_state.world;
    // Mode 1 resets to identity and mode 4 replaces the matrix. Under Qt's row-vector order, mode
    // 2 applies `matrix` before the current world transform and mode 3 applies it after.
    switch (mode) {
    case 1:
        world = QTransform();
        break;
    case 2:
        world = matrix * world;
        break;
    case 3:
        world = world * matrix;
        break;
    case 4:
        world = matrix;
        break;
    default:
        return;
    }
    // A matrix that cannot be inverted is refused, as the drawing interface does.
    if (isFinite(world) && world.determinant() != 0 && qIsFinite(world.determinant()))
        m_state.world = world;
}

QTransform GdiCanvas::transform() const
{
    const GdiState &s = m_state;
    qreal sx = 1;
    qreal sy = 1;
    // Millimetres per logical unit of the fixed mapping modes; y grows upwards.
    static constexpr qreal kUnitMm[] = { 0, 0, 0.1, 0.01, 0.254, 0.0254, 25.4 / 1440 };
    switch (s.mapMode) {
    case GdiState::LoMetric:
    case GdiState::HiMetric:
    case GdiState::LoEnglish:
    case GdiState::HiEnglish:
    case GdiState::Twips:
        sx = kUnitMm[s.mapMode] * m_pixelsPerMm.width();
        sy = -kUnitMm[s.mapMode] * m_pixelsPerMm.height();
        break;
    case GdiState::Isotropic:
    case GdiState::Anisotropic:
        sx = s.viewportExt.width() / s.windowExt.width();
        sy = s.viewportExt.height() / s.windowExt.height();
        if (s.mapMode == GdiState::Isotropic) {
            // Isotropic keeps the smaller magnitude on both axes with each axis's own sign. A
            // scale of 2 and -1 becomes 1 and -1.
            const qreal m = qMin(qAbs(sx), qAbs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
        break;
    default:
        break;
    }
    // The translation sends the window origin to the viewport origin. Text mode and unknown modes
    // scale by 1.
    const QTransform page(sx, 0, 0, sy, s.viewportOrg.x() - s.windowOrg.x() * sx,
        s.viewportOrg.y() - s.windowOrg.y() * sy);
    return s.world * page * m_deviceToPicture;
}

QPointF GdiCanvas::toLogical(QPointF picture) const
{
    bool invertible = false;
    const QTransform inverse = transform().inverted(&invertible);
    // Without an inverse, the current position stands in as the logical point.
    return invertible ? inverse.map(picture) : m_state.current;
}

// ---- Paths -----------------------------------------------------------------

void GdiCanvas::beginPath()
{
    m_path = QPainterPath();
    m_pathOpen = true;
}

void GdiCanvas::abortPath()
{
    m_path = QPainterPath();
    m_pathOpen = false;
}

void GdiCanvas::closeFigure()
{
    if (m_pathOpen)
        m_path.closeSubpath();
}

void GdiCanvas::addToPath(const QPainterPath &path, bool continueFigure)
{
    // A piece that would take the path past `kMaxPoints` elements is dropped whole.
    if (m_path.elementCount() + path.elementCount() > PictureLimits::kMaxPoints)
        return;
    // `connectPath` joins the new piece to the current figure with a line; an empty path just
    // receives it.
    if (continueFigure && m_path.elementCount() > 0)
        m_path.connectPath(path);
    else
        m_path.addPath(path);
}

void GdiCanvas::fillPath()
{
    draw(m_path, true, false);
    // The path is used up even when nothing could be drawn.
    abortPath();
}

void GdiCanvas::strokePath()
{
    draw(m_path, false, true);
    abortPath();
}

void GdiCanvas::strokeAndFillPath()
{
    draw(m_path, true, true);
    abortPath();
}

void GdiCanvas::selectClipPath(quint32 mode)
{
    QPainterPath path = m_path;
    abortPath();
    path.setFillRule(m_state.windingFill ? Qt::WindingFill : Qt::OddEvenFill);
    const QRectF bounds = path.controlPointRect();
    // The path is cleared before this check, so a refused clip path is still used up. The region
    // comes from the fill polygon rounded to whole pixels.
    if (!admit(bounds, edgeWork(path)))
        return;
    combineClip(QRegion(path.toFillPolygon().toPolygon(), path.fillRule()), mode);
}

// ---- Clipping --------------------------------------------------------------

namespace {

// A logical rectangle on the picture, right and bottom edges left out as the
// drawing interface does, kept near the picture so that it stays in range.
QRect clipRect(const QRectF &box, const QTransform &t, const QRect &bounds)
{
    // For example, a box mapped to 10,10 through 20,20 becomes the QRect from 10,10 to 19,19, ten
    // pixels wide. Clamping to two pixels past the picture keeps the rounding in integer range.
    const QRectF r = t.mapRect(box).normalized() & QRectF(bounds.adjusted(-2, -2, 2, 2));
    if (r.isEmpty())
        return QRect();
    return QRect(QPoint(qRound(r.left()), qRound(r.top())),
        QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1));
}

} // namespace

void GdiCanvas::setClip(const QRegion &clip)
{
    // Each change is charged by the number of rectangles in the new region.
    charge(clip.rectCount());
    m_state.clip = clip;
    m_state.clipped = true;
    m_clipDirty = true;
}

void GdiCanvas::intersectClip(const QRectF &box)
{
    const QRect r = clipRect(box, transform(), m_bounds);
    setClip(m_state.clipped ? m_state.clip.intersected(r) : QRegion(r));
}

void GdiCanvas::excludeClip(const QRectF &box)
{
    const QRect r = clipRect(box, transform(), m_bounds);
    // Without a clip, the exclusion starts from the whole picture.
    setClip((m_state.clipped ? m_state.clip : QRegion(m_bounds)).subtracted(r));
}

void GdiCanvas::offsetClip(QPointF offset)
{
    if (!m_state.clipped)
        return;
    const QTransform t = transform();
    // The offset is in logical units; mapping the origin too cancels the translation part, leaving
    // the shift in picture pixels.
    const QPointF d = t.map(offset) - t.map(QPointF());
    if (!qIsFinite(d.x()) || !qIsFinite(d.y()) || qAbs(d.x()) > PictureLimits::kMaxSide
        || qAbs(d.y()) > PictureLimits::kMaxSide) {
        // A shift that is not finite or is more than a picture side empties the clip rather than
        // moving it.
        setClip(QRegion());
        return;
    }
    QRegion moved = m_state.clip;
    moved.translate(qRound(d.x()), qRound(d.y()));
    setClip(moved);
}

QList<QRect> GdiCanvas::pictureRects(const QList<QRectF> &deviceRects) const
{
    const QRectF near(m_bounds.adjusted(-2, -2, 2, 2));
    QList<QRect> rects;
    for (const QRectF &device : deviceRects) {
        // Region rectangles are in device units, so they take only the device-to-picture mapping,
        // not the world or page transform.
        const QRectF r = m_deviceToPicture.mapRect(device.normalized()) & near;
        if (isFinite(r) && !r.isEmpty())
            rects.append(QRect(QPoint(qRound(r.left()), qRound(r.top())),
                QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1)));
    }
    return rects;
}

namespace {

// Unites halves first: adding rectangles one by one would take quadratic time.
QRegion unite(const QList<QRect> &rects, qsizetype from, qsizetype to)
{
    // The single-rectangle case is tested first; an empty range gives an empty region. For
    // example, four rectangles unite as (0 | 1) | (2 | 3).
    if (to - from == 1)
        return QRegion(rects.at(from));
    if (to <= from)
        return QRegion();
    const qsizetype middle = from + (to - from) / 2;
    return unite(rects, from, middle) | unite(rects, middle, to);
}

} // namespace

void GdiCanvas::selectClipRects(const QList<QRectF> &rects, quint32 mode)
{
    const QList<QRect> picture = pictureRects(rects);
    // Each rectangle is charged 64 units before the union is built.
    charge(picture.size() * 64);
    combineClip(unite(picture, 0, picture.size()), mode);
}

void GdiCanvas::combineClip(const QRegion &r, quint32 mode)
{
    const QRegion current = m_state.clipped ? m_state.clip : QRegion(m_bounds);
    switch (mode) {
    case 1: // RGN_AND
        setClip(current & r);
        break;
    case 2: // RGN_OR
        // With no clip, the whole picture is already visible, so RGN_OR leaves the canvas
        // unclipped. Unknown modes change nothing.
        if (m_state.clipped)
            setClip(current | r);
        break;
    case 3: // RGN_XOR
        setClip(current ^ r);
        break;
    case 4: // RGN_DIFF
        setClip(current - r);
        break;
    case 5: // RGN_COPY
        setClip(r);
        break;
    default:
        break;
    }
}

void GdiCanvas::resetClip()
{
    m_state.clipped = false;
    m_state.clip = QRegion();
    m_clipDirty = true;
}

// ---- Painting --------------------------------------------------------------

void GdiCanvas::charge(qint64 work)
{
    // Negative work is ignored, and once set, `m_exhausted` stays set.
    m_work += qMax<qint64>(work, 0);
    if (m_work > PictureLimits::kMaxWork)
        m_exhausted = true;
}

// For example, a segment from 0,0 to 30,40 on a picture 100 wide costs 30 + 40 + 1 = 71. Control
// points count as ordinary elements.
qint64 GdiCanvas::edgeWork(const QPainterPath &path) const
{
    // Filling and stroking cost about the length the edges run across the
    // picture; each element is charged at most the picture's size.
    const qreal w = m_bounds.width();
    const qreal h = m_bounds.height();
    qint64 work = 0;
    QPointF previous;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p(e.x, e.y);
        if (i > 0)
            work
                += qint64(qMin(qAbs(p.x() - previous.x()), w) + qMin(qAbs(p.y() - previous.y()), h))
                + 1;
        previous = p;
    }
    return work;
}

// Returns false when work is used up, when the bounds are not finite or lie beyond
// `kMaxCoordinate`, or when nothing would show. It charges the visible area with a one-pixel
// margin, plus the edge work, plus 1. For example, bounds 0,0 to 10,10 on a 100 by 100 picture
// give an area of 11 by 11 = 121.
bool GdiCanvas::admit(const QRectF &given, qint64 edgeWork)
{
    if (m_exhausted)
        return false;
    const QRectF bounds = given.normalized();
    const qreal far = PictureLimits::kMaxCoordinate;
    if (!isFinite(bounds) || bounds.left() < -far || bounds.top() < -far || bounds.right() > far
        || bounds.bottom() > far)
        return false;
    const QRectF visible = bounds.adjusted(-1, -1, 1, 1) & QRectF(m_bounds);
    const qint64 area = visible.isEmpty() ? 0 : qint64(visible.width()) * qint64(visible.height());
    charge(area + edgeWork + 1);
    return !m_exhausted && !visible.isEmpty();
}

void GdiCanvas::draw(const QPainterPath &path, bool fill, bool stroke, const QRectF &ellipse)
{
    const QPen p = stroke ? pen() : QPen(Qt::NoPen);
    const QBrush b = fill ? brush(m_state.brush) : QBrush(Qt::NoBrush);
    if (path.isEmpty() || (p.style() == Qt::NoPen && b.style() == Qt::NoBrush))
        return;
    // A drawn pen widens the checked bounds by at least one pixel, and edge work is multiplied by
    // its width plus one.
    const qreal w = p.style() == Qt::NoPen ? 0 : qMax<qreal>(1, p.widthF());
    if (!admit(path.controlPointRect().adjusted(-w, -w, w, w), edgeWork(path) * qint64(w + 1)))
        return;
    prepare();
    QPainterPath shape = path;
    shape.setFillRule(m_state.windingFill ? Qt::WindingFill : Qt::OddEvenFill);
    m_painter.setPen(p);
    m_painter.setBrush(b);
    fillPatternGaps(b, p);
    // Qt draws an ellipse on whole pixels with its own outline, which keeps
    // the right and bottom edges where the drawing interface puts them.
    if (!ellipse.isNull())
        m_painter.drawEllipse(ellipse);
    else
        m_painter.drawPath(shape);
    // Returned to transparent, so a later unpatterned shape does not inherit opaque gaps.
    m_painter.setBackgroundMode(Qt::TransparentMode);
}

void GdiCanvas::fillPatternGaps(const QBrush &brush, const QPen &pen)
{
    // The gaps of hatches and dashes take the background colour when it is
    // opaque; Qt's quicker paths for plain shapes need it transparent.
    const bool patterned
        = (brush.style() >= Qt::HorPattern && brush.style() <= Qt::DiagCrossPattern)
        || pen.style() == Qt::CustomDashLine;
    if (m_state.opaqueBackground && patterned) {
        m_painter.setBackgroundMode(Qt::OpaqueMode);
        m_painter.setBackground(m_state.bkColor);
    }
}

void GdiCanvas::prepare()
{
    // The clip reaches the painter only here, once per change, not on every clip operation.
    if (m_clipDirty) {
        if (m_state.clipped)
            m_painter.setClipRegion(m_state.clip);
        else
            m_painter.setClipping(false);
        m_clipDirty = false;
    }
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, m_state.smoothStretch);
}

QPen GdiCanvas::pen() const
{
    const GdiPen &g = m_state.pen;
    if (g.style == GdiPen::Null)
        return Qt::NoPen;
    const QTransform t = transform();
    // The width is scaled by the length of the mapped x unit vector; a width of 10 under a scale
    // of 0.5 gives 5.
    qreal width = g.width * std::hypot(t.m11(), t.m12());
    if (!qIsFinite(width))
        width = 0;
    // Capped at twice the picture's perimeter, and a non-finite width counts as 0.
    width = qMin(width, qreal(2 * (m_bounds.width() + m_bounds.height())));
    const bool wide = width > 1.5;
    QPen pen(g.color);
    // Width 0 gives Qt's cosmetic one-pixel pen.
    pen.setWidthF(wide ? width : 0);
    if (wide) {
        static constexpr Qt::PenCapStyle kCaps[] = { Qt::RoundCap, Qt::SquareCap, Qt::FlatCap };
        static constexpr Qt::PenJoinStyle kJoins[]
            = { Qt::RoundJoin, Qt::BevelJoin, Qt::MiterJoin };
        // Cap and join indexes above 2 fall back to round.
        pen.setCapStyle(g.endCap < 3 ? kCaps[g.endCap] : Qt::RoundCap);
        pen.setJoinStyle(g.join < 3 ? kJoins[g.join] : Qt::RoundJoin);
    } else {
        // One-pixel lines leave out their last pixel.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    }
    // Wide pens draw dashes only when made as geometric pens.
    if (!wide || g.geometric) {
        switch (g.style) {
        case GdiPen::Dash:
            // Qt measures dash patterns in pen widths, and a cosmetic pen counts as one pixel
            // wide.
            pen.setDashPattern({ 18, 6 });
            break;
        case GdiPen::Dot:
            pen.setDashPattern({ 3, 3 });
            break;
        case GdiPen::DashDot:
            pen.setDashPattern({ 9, 6, 3, 6 });
            break;
        case GdiPen::DashDotDot:
            pen.setDashPattern({ 9, 3, 3, 3, 3, 3 });
            break;
        default:
            break;
        }
    }
    return pen;
}

QBrush GdiCanvas::brush(const GdiBrush &b) const
{
    static constexpr Qt::BrushStyle kHatches[] = { Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
        Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern };
    switch (b.style) {
    case GdiBrush::Null:
        return Qt::NoBrush;
    case GdiBrush::Hatched:
        // Hatch indexes 0 to 5 choose a pattern; any other index gives a solid brush.
        return b.hatch < 6 ? QBrush(b.color, kHatches[b.hatch]) : QBrush(b.color);
    case GdiBrush::Pattern:
    case GdiBrush::DibPattern:
    case GdiBrush::DibPatternPt:
        // A pattern brush without an image falls back to its solid colour.
        return b.pattern.isNull() ? QBrush(b.color) : QBrush(b.pattern);
    default:
        return QBrush(b.color);
    }
}
