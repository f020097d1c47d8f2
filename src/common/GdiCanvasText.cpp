// The canvas's text: fonts from their logical description, ExtTextOut.
#include "GdiCanvas.h"

#include "MetafileLimits.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>

namespace {

// Bits of the text-alignment word and of the ExtTextOut options. kCenter includes kRight's bit and
// kBaseline includes kBottom's, so those two are tested by equality after masking.
constexpr quint32 kUpdateCurrent = 1; // TA_UPDATECP
constexpr quint32 kRight = 2; // TA_RIGHT
constexpr quint32 kCenter = 6; // TA_CENTER
constexpr quint32 kBottom = 8; // TA_BOTTOM
constexpr quint32 kBaseline = 24; // TA_BASELINE
constexpr quint32 kOpaqueBox = 2; // ETO_OPAQUE
constexpr quint32 kClippedBox = 4; // ETO_CLIPPED

// A font of no height has the system's default size, 12 points on a 96 dpi
// screen.
constexpr qreal kDefaultPixels = 16;
// Upper bound on a font's pixel size, applied both to the requested height and after the
// cell-height correction.
constexpr qreal kMaxFontPixels = 4096;

// The high nibble of the pitch-and-family byte selects the kind of face: 0x22 gives 2, sans serif.
// A nibble of 0 or from 6 to 15 gives no hint.
QFont::StyleHint styleHint(quint8 pitchAndFamily)
{
    switch (pitchAndFamily >> 4) {
    case 1:
        return QFont::Serif;
    case 2:
        return QFont::SansSerif;
    case 3:
        return QFont::Monospace;
    case 4:
        return QFont::Cursive;
    case 5:
        return QFont::Decorative;
    default:
        return QFont::AnyStyle;
    }
}

} // namespace

QFont GdiCanvas::font(qreal yScale, qreal xScale) const
{
    const GdiFont &g = m_state.font;
    QFont f;
    if (!g.face.isEmpty())
        f.setFamily(g.face);
    f.setStyleHint(styleHint(g.pitchAndFamily));
    // Only the magnitude of a negative height is used. A height of 0, or a scaled value that is
    // not finite, falls back to 16 pixels.
    qreal pixels = g.height == 0 ? kDefaultPixels : qAbs(qreal(g.height)) * yScale;
    if (!qIsFinite(pixels))
        pixels = kDefaultPixels;
    pixels = qBound<qreal>(1, pixels, kMaxFontPixels);
    f.setPixelSize(qMax(1, qRound(pixels)));
    if (g.weight > 0)
        f.setWeight(QFont::Weight(qBound(1, g.weight, 1000)));
    f.setItalic(g.italic);
    f.setUnderline(g.underline);
    f.setStrikeOut(g.strikeOut);
    // A positive height is the character cell's: ascent plus descent.
    if (g.height > 0) {
        const QFontMetricsF metrics(f, m_image);
        const qreal cell = metrics.ascent() + metrics.descent();
        if (cell > 0)
            f.setPixelSize(qRound(qBound<qreal>(1, pixels * pixels / cell, kMaxFontPixels)));
    }
    if (g.width != 0) {
        const QFontMetricsF metrics(f, m_image);
        // A nonzero width stretches the font until its average character width matches: an average
        // of 8 pixels and a wanted 12 give stretch 150, clamped to 1..4000.
        const qreal average = metrics.averageCharWidth();
        const qreal wanted = qAbs(qreal(g.width)) * xScale;
        if (average > 0 && qIsFinite(wanted))
            f.setStretch(qRound(qBound<qreal>(1, wanted / average * 100, 4000)));
    }
    return f;
}

void GdiCanvas::text(QPointF reference, const QString &text, const QVector<qreal> &advances,
    quint32 options, const QRectF &box)
{
    const GdiState &s = m_state;
    // With the update-current flag the text starts at the current position, and the reference
    // point passed in is ignored.
    const bool updateCurrent = s.textAlign & kUpdateCurrent;
    if (updateCurrent)
        reference = s.current;
    const QTransform t = transform();
    // The lengths of the transform's rows give the horizontal and vertical scales, used both for
    // the font's size and for the advances.
    const qreal sx = std::hypot(t.m11(), t.m12());
    const qreal sy = std::hypot(t.m21(), t.m22());
    const QPointF origin = t.map(reference);
    if (!qIsFinite(origin.x()) || !qIsFinite(origin.y()) || !qIsFinite(sx) || !qIsFinite(sy))
        return;

    // Text is cut to MetafileLimits::kMaxTextChars before it is measured or drawn.
    const QString shown = text.left(MetafileLimits::kMaxTextChars);
    const QFont f = font(sy, sx);
    const QFontMetricsF metrics(f, m_image);
    QVector<qreal> steps;
    qreal width = 0;
    // Advances are used only when there is at least one per character shown; otherwise Qt's own
    // layout places the characters.
    if (advances.size() >= shown.size()) {
        for (qsizetype i = 0; i < shown.size(); ++i) {
            steps.append(advances.at(i) * sx);
            width += steps.last();
        }
    }
    // Laying the text out twice costs as much as drawing it: left-aligned
    // text on a transparent background needs only a bound of its width.
    const bool exactWidth = updateCurrent || s.opaqueBackground || (s.textAlign & kCenter);
    if (steps.isEmpty())
        width = exactWidth ? metrics.horizontalAdvance(shown) : metrics.maxWidth() * shown.size();
    if (!qIsFinite(width))
        return;
    // The current position moves by the width turned back into logical units, along x only; when
    // m11 is zero it stays where it was.
    if (updateCurrent && t.m11() != 0)
        m_state.current = reference + QPointF(width / t.m11(), 0);

    qreal left = 0;
    // Horizontally, centre puts the reference at the text's middle, right puts it at the end, and
    // otherwise it is at the left. Vertically, no baseline bits (top) moves the baseline down by
    // the ascent, bottom moves it up by the descent, and baseline leaves it at the reference.
    if ((s.textAlign & kCenter) == kCenter)
        left = -width / 2;
    else if (s.textAlign & kRight)
        left = -width;
    qreal baseline = 0;
    if ((s.textAlign & kBaseline) == 0)
        baseline = metrics.ascent();
    else if ((s.textAlign & kBaseline) == kBottom)
        baseline = -metrics.descent();

    QTransform local = QTransform::fromTranslate(origin.x(), origin.y());
    // Escapement is in tenths of a degree, and Qt's rotation on a y-down surface runs the other
    // way, hence the negation: 900 turns the text 90 degrees upward.
    local.rotate(-qreal(s.font.escapement) / 10);
    const QRectF cell(
        left, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent());
    const bool hasBox = (options & (kOpaqueBox | kClippedBox)) && !box.isNull();
    const QRectF boxOnPicture = hasBox ? t.mapRect(box).normalized() : QRectF();
    QRectF bounds = local.mapRect(cell);
    if (hasBox && (options & kOpaqueBox))
        bounds |= boxOnPicture;
    // admit receives the covered area, including an opaque box, and a figure of 16 per character;
    // when it refuses, nothing is drawn.
    if (!admit(bounds, shown.size() * 16))
        return;

    prepare();
    m_painter.save();
    // The clip box intersects any clip already set. Both box steps run before the rotated
    // transform is set, so the box keeps the picture's axes, and the opaque fill is itself
    // clipped.
    if (hasBox && (options & kClippedBox))
        m_painter.setClipRect(
            boxOnPicture, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if (hasBox && (options & kOpaqueBox))
        m_painter.fillRect(boxOnPicture, s.bkColor);
    m_painter.setTransform(local);
    // Qt's own background fill is off; the opaque background is filled explicitly over the cell,
    // in the rotated frame.
    m_painter.setBackgroundMode(Qt::TransparentMode);
    if (s.opaqueBackground)
        m_painter.fillRect(cell, s.bkColor);
    m_painter.setFont(f);
    m_painter.setPen(s.textColor);
    if (steps.isEmpty()) {
        m_painter.drawText(QPointF(left, baseline), shown);
    } else {
        // Each character at the place the file gives it.
        qreal x = left;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            qsizetype length = 1;
            // A surrogate pair is drawn as one character but advances by both of its entries.
            if (shown.at(i).isHighSurrogate() && i + 1 < shown.size()
                && shown.at(i + 1).isLowSurrogate())
                length = 2;
            m_painter.drawText(QPointF(x, baseline), shown.mid(i, length));
            for (qsizetype k = i; k < i + length; ++k)
                x += k < steps.size() ? steps.at(k) : 0;
            i += length - 1;
        }
    }
    // Restores the clip, transform, font and pen, so later records see none of this call's painter
    // state.
    m_painter.restore();
}
