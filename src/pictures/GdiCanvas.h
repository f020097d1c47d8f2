#pragma once

#include "GdiState.h"

#include <QHash>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QVector>

class QImage;

// Plays drawing calls of the Windows drawing interface onto a picture: the
// metafile players read their records and call it with logical coordinates.
// It keeps the drawing state and its saved copies, maps logical units to the
// picture's pixels, collects paths and counts the work done, so that a file
// asking for too much is stopped (see PictureLimits).
class GdiCanvas
{
public:
    // Draws onto `image`; `deviceToPicture` takes the recording device's pixels
    // to the picture's, `pixelsPerMm` is that device's resolution (metric and
    // English mapping modes).
    GdiCanvas(QImage *image, const QTransform &deviceToPicture, QSizeF pixelsPerMm);

    GdiState &state() { return m_state; }
    void saveState();
    // A negative value goes back that many saves, a positive one to that save.
    void restoreState(qint32 which);

    // Mapping from logical units to the device.
    void setMapMode(int mode);
    void setWindowOrg(QPointF origin) { m_state.windowOrg = origin; }
    void setWindowExt(QSizeF extent);
    void setViewportOrg(QPointF origin) { m_state.viewportOrg = origin; }
    void setViewportExt(QSizeF extent);
    void scaleWindowExt(qreal xNum, qreal xDenom, qreal yNum, qreal yDenom);
    void scaleViewportExt(qreal xNum, qreal xDenom, qreal yNum, qreal yDenom);
    // ModifyWorldTransform modes: 1 identity, 2 left multiply, 3 right, 4 set.
    void modifyWorldTransform(const QTransform &matrix, quint32 mode);

    // Lines and shapes, in logical units. Inside a path bracket they add to
    // the path instead of drawing.
    void moveTo(QPointF point);
    void lineTo(QPointF point);
    void polyline(const QPolygonF &points, bool fromCurrent = false);
    void polyBezier(const QPolygonF &points, bool fromCurrent = false);
    void polyDraw(const QPolygonF &points, const QByteArray &types);
    void polygon(const QPolygonF &points);
    void polyPolygon(const QList<QPolygonF> &polygons);
    void polyPolyline(const QList<QPolygonF> &polylines);
    void rectangle(const QRectF &box);
    void roundRect(const QRectF &box, QSizeF corner);
    void ellipse(const QRectF &box);
    enum ArcKind { Arc, Chord, Pie, ArcTo };
    void arc(ArcKind kind, const QRectF &box, QPointF start, QPointF end);
    void angleArc(QPointF center, qreal radius, qreal startDegrees, qreal sweepDegrees);
    void setPixel(QPointF point, const QColor &color);
    // ExtTextOut: `advances` in logical units (empty: the font's own),
    // `options` ETO_* with `box` for ETO_OPAQUE and ETO_CLIPPED.
    void text(QPointF reference, const QString &text, const QVector<qreal> &advances,
        quint32 options = 0, const QRectF &box = QRectF());
    // The same with glyph numbers (ETO_GLYPH_INDEX): drawn only when the
    // font's face is installed, not a stand-in.
    void glyphText(QPointF reference, const QVector<quint32> &glyphs,
        const QVector<qreal> &advances, quint32 options = 0, const QRectF &box = QRectF());
    // A bitmap's `source` part stretched onto `destination` (logical units).
    void drawImage(const QRectF &destination, const QImage &image, const QRectF &source);
    // Fills `destination` with the brush, black or white, as the raster
    // operation says; other operations leave it as it is.
    void patBlt(const QRectF &destination, quint32 rop);
    // A region's rectangles, in device pixels.
    void fillRects(const QList<QRectF> &rects, const GdiBrush &brush);

    // Paths.
    void beginPath();
    void endPath() { m_pathOpen = false; }
    void abortPath();
    void closeFigure();
    void fillPath();
    void strokePath();
    void strokeAndFillPath();
    void selectClipPath(quint32 mode);

    // Clipping; rectangles in logical units, regions as rectangles in device
    // pixels, modes RGN_AND 1, RGN_OR 2, RGN_XOR 3, RGN_DIFF 4, RGN_COPY 5.
    void intersectClip(const QRectF &box);
    void excludeClip(const QRectF &box);
    void offsetClip(QPointF offset);
    void selectClipRects(const QList<QRectF> &rects, quint32 mode);
    void resetClip();

    // Charges work done outside the canvas (decoding a bitmap).
    void charge(qint64 work);
    // The file asked for more work than PictureLimits allows.
    bool exhausted() const { return m_exhausted; }

private:
    // Logical units to the picture's pixels.
    QTransform transform() const;
    QRectF pictureBox(const QRectF &box) const;
    QPainterPath boxPath(const QRectF &box, const QTransform &t) const;
    QPainterPath arcPath(
        ArcKind kind, const QRectF &box, QPointF start, QPointF end, QPointF *endPoint) const;
    void addToPath(const QPainterPath &path, bool continueFigure);
    void draw(const QPainterPath &path, bool fill, bool stroke, const QRectF &ellipse = QRectF());
    bool admit(const QRectF &bounds, qint64 edgeWork);
    qint64 edgeWork(const QPainterPath &path) const;
    QPen pen() const;
    QBrush brush(const GdiBrush &brush) const;
    QFont font(qreal yScale, qreal xScale) const;
    qreal averageWidth(const QFont &font) const;
    struct TextRun;
    void drawText(QPointF reference, TextRun &run, const QVector<qreal> &advances, quint32 options,
        const QRectF &box);
    void prepare();
    void fillPatternGaps(const QBrush &brush, const QPen &pen);
    void setClip(const QRegion &clip);
    void combineClip(const QRegion &region, quint32 mode);
    QList<QRect> pictureRects(const QList<QRectF> &deviceRects) const;
    QPointF toLogical(QPointF picture) const;

    QImage *m_image;
    QPainter m_painter;
    QTransform m_deviceToPicture;
    QSizeF m_pixelsPerMm;
    QRect m_bounds;
    GdiState m_state;
    QList<GdiState> m_saved;
    QPainterPath m_path; // picture pixels
    bool m_pathOpen = false;
    bool m_clipDirty = true;
    qint64 m_work = 0;
    bool m_exhausted = false;
    // Measured average character widths (a share of the em), by face and style.
    mutable QHash<QString, qreal> m_averageWidths;
};
