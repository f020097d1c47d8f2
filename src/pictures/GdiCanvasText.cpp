// The canvas's text: fonts from their logical description, ExtTextOut.
#include "GdiCanvas.h"

#include "PictureLimits.h"
#include "common/Fonts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QtEndian>

#include <cmath>

namespace {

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
constexpr qreal kMaxFontPixels = 4096;

// A face's average character width: its lower-case letters and the space,
// each counted so many times in a thousand, as TrueType faces of Windows
// computed the figure they state. Measured at this size, where hinting no
// longer rounds the advances.
struct LetterWeight
{
    char letter;
    int weight;
};
constexpr LetterWeight kLetterWeights[]
    = { { 'a', 64 }, { 'b', 14 }, { 'c', 27 }, { 'd', 35 }, { 'e', 100 }, { 'f', 20 }, { 'g', 14 },
          { 'h', 42 }, { 'i', 63 }, { 'j', 3 }, { 'k', 6 }, { 'l', 35 }, { 'm', 20 }, { 'n', 56 },
          { 'o', 56 }, { 'p', 17 }, { 'q', 4 }, { 'r', 49 }, { 's', 56 }, { 't', 71 }, { 'u', 31 },
          { 'v', 10 }, { 'w', 18 }, { 'x', 3 }, { 'y', 18 }, { 'z', 2 }, { ' ', 166 } };
constexpr int kMeasuredPixels = 2048;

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

// The glyphs a face holds, from its maximum profile; none when it has no
// such table (glyph numbers are for TrueType faces).
quint32 glyphCount(const QRawFont &font)
{
    const QByteArray maxp = font.fontTable("maxp");
    return maxp.size() >= 6 ? qFromBigEndian<quint16>(maxp.constData() + 4) : 0;
}

} // namespace

// What one text record draws: characters in the selected font, or glyph
// numbers of the face the file names.
struct GdiCanvas::TextRun
{
    QString characters;
    QVector<quint32> glyphs;
    bool glyphIndexes = false;
    QRawFont face; // the named face, for glyph numbers
    quint32 faceGlyphs = 0;
    qsizetype size() const { return glyphIndexes ? glyphs.size() : characters.size(); }
};

qreal GdiCanvas::averageWidth(const QFont &f) const
{
    // The width the named face states for itself when the face drawn is its
    // metric-compatible stand-in; else the face drawn, measured.
    const QFontInfo info(f);
    if (info.weight() < QFont::DemiBold && !info.italic()) {
        const qreal named = Fonts::namedAverageWidth(m_state.font.face, info.family());
        if (named > 0)
            return named * f.pixelSize();
    }
    const QString key = QStringLiteral("%1/%2/%3")
                            .arg(info.family())
                            .arg(info.weight())
                            .arg(info.italic() ? QLatin1Char('i') : QLatin1Char('r'));
    auto it = m_averageWidths.constFind(key);
    if (it == m_averageWidths.constEnd()) {
        QFont probe = f;
        probe.setPixelSize(kMeasuredPixels);
        const QFontMetricsF metrics(probe, m_image);
        qreal sum = 0;
        for (const LetterWeight &l : kLetterWeights)
            sum += metrics.horizontalAdvance(QLatin1Char(l.letter)) * l.weight;
        it = m_averageWidths.insert(key, sum / 1000 / kMeasuredPixels);
    }
    return *it * f.pixelSize();
}

QFont GdiCanvas::font(qreal yScale, qreal xScale) const
{
    const GdiFont &g = m_state.font;
    QFont f;
    if (!g.face.isEmpty())
        f.setFamily(g.face);
    f.setStyleHint(styleHint(g.pitchAndFamily));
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
    // A width is the average character width the file wants: the named
    // face's own average is drawn unstretched.
    if (g.width != 0) {
        const qreal average = averageWidth(f);
        const qreal wanted = qAbs(qreal(g.width)) * xScale;
        if (average > 0 && qIsFinite(wanted))
            f.setStretch(qRound(qBound<qreal>(1, wanted / average * 100, 4000)));
    }
    return f;
}

void GdiCanvas::text(QPointF reference, const QString &text, const QVector<qreal> &advances,
    quint32 options, const QRectF &box)
{
    TextRun run;
    run.characters = text.left(PictureLimits::kMaxTextChars);
    drawText(reference, run, advances, options, box);
}

void GdiCanvas::glyphText(QPointF reference, const QVector<quint32> &glyphs,
    const QVector<qreal> &advances, quint32 options, const QRectF &box)
{
    TextRun run;
    run.glyphs = glyphs.first(qMin<qsizetype>(glyphs.size(), PictureLimits::kMaxTextChars));
    run.glyphIndexes = true;
    drawText(reference, run, advances, options, box);
}

void GdiCanvas::drawText(QPointF reference, TextRun &run, const QVector<qreal> &advances,
    quint32 options, const QRectF &box)
{
    const GdiState &s = m_state;
    const bool updateCurrent = s.textAlign & kUpdateCurrent;
    if (updateCurrent)
        reference = s.current;
    const QTransform t = transform();
    const qreal sx = std::hypot(t.m11(), t.m12());
    const qreal sy = std::hypot(t.m21(), t.m22());
    const QPointF origin = t.map(reference);
    if (!qIsFinite(origin.x()) || !qIsFinite(origin.y()) || !qIsFinite(sx) || !qIsFinite(sy))
        return;

    const QFont f = font(sy, sx);
    if (run.glyphIndexes) {
        // Glyph numbers belong to the face the file names: a stand-in's
        // would be other characters, and the record is left out.
        run.face = QRawFont::fromFont(f);
        if (s.font.face.isEmpty() || !run.face.isValid()
            || run.face.familyName().compare(s.font.face, Qt::CaseInsensitive) != 0)
            return;
        run.faceGlyphs = glyphCount(run.face);
    }
    const QFontMetricsF metrics(f, m_image);
    QVector<qreal> steps;
    qreal width = 0;
    if (advances.size() >= run.size()) {
        for (qsizetype i = 0; i < run.size(); ++i) {
            steps.append(advances.at(i) * sx);
            width += steps.last();
        }
    } else if (run.glyphIndexes) {
        // The face's own advances; numbers beyond its glyphs draw nothing.
        QVector<quint32> known;
        for (quint32 glyph : run.glyphs) {
            if (glyph < run.faceGlyphs)
                known.append(glyph);
        }
        const QList<QPointF> own = run.face.advancesForGlyphIndexes(known);
        qsizetype next = 0;
        for (quint32 glyph : run.glyphs) {
            steps.append(glyph < run.faceGlyphs && next < own.size() ? own.at(next++).x() : 0);
            width += steps.last();
        }
    }
    // Laying the text out twice costs as much as drawing it: left-aligned
    // text on a transparent background needs only a bound of its width.
    const bool exactWidth = updateCurrent || s.opaqueBackground || (s.textAlign & kCenter);
    if (steps.isEmpty())
        width = exactWidth ? metrics.horizontalAdvance(run.characters)
                           : metrics.maxWidth() * run.characters.size();
    if (!qIsFinite(width))
        return;
    if (updateCurrent && t.m11() != 0)
        m_state.current = reference + QPointF(width / t.m11(), 0);

    qreal left = 0;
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
    local.rotate(-qreal(s.font.escapement) / 10);
    const QRectF cell(
        left, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent());
    // Advances may run far out and back: every place a character is drawn
    // must lie near the picture.
    qreal nearest = qMin<qreal>(0, width);
    qreal farthest = qMax<qreal>(0, width);
    qreal reach = 0;
    for (qreal step : steps) {
        reach += step;
        nearest = qMin(nearest, reach);
        farthest = qMax(farthest, reach);
    }
    const QRectF reached(left + nearest, cell.top(), farthest - nearest, cell.height());
    const bool hasBox = (options & (kOpaqueBox | kClippedBox)) && !box.isNull();
    const QRectF boxOnPicture = hasBox ? t.mapRect(box).normalized() : QRectF();
    QRectF bounds = local.mapRect(reached);
    if (hasBox && (options & kOpaqueBox))
        bounds |= boxOnPicture;
    if (!admit(bounds, run.size() * 16))
        return;

    prepare();
    m_painter.save();
    if (hasBox && (options & kClippedBox))
        m_painter.setClipRect(
            boxOnPicture, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if (hasBox && (options & kOpaqueBox))
        m_painter.fillRect(boxOnPicture, s.bkColor);
    m_painter.setTransform(local);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    if (s.opaqueBackground)
        m_painter.fillRect(cell, s.bkColor);
    m_painter.setFont(f);
    m_painter.setPen(s.textColor);
    if (run.glyphIndexes) {
        QVector<quint32> glyphs;
        QVector<QPointF> positions;
        qreal x = left;
        for (qsizetype i = 0; i < run.glyphs.size(); ++i) {
            if (run.glyphs.at(i) < run.faceGlyphs) {
                glyphs.append(run.glyphs.at(i));
                positions.append(QPointF(x, baseline));
            }
            x += steps.at(i);
        }
        // Qt reads the first glyph of a run even when it has none.
        if (!glyphs.isEmpty()) {
            QGlyphRun glyphRun;
            glyphRun.setRawFont(run.face);
            glyphRun.setGlyphIndexes(glyphs);
            glyphRun.setPositions(positions);
            glyphRun.setUnderline(f.underline());
            glyphRun.setStrikeOut(f.strikeOut());
            m_painter.drawGlyphRun(QPointF(), glyphRun);
        }
    } else if (steps.isEmpty()) {
        m_painter.drawText(QPointF(left, baseline), run.characters);
    } else {
        // Each character at the place the file gives it.
        const QString &shown = run.characters;
        qreal x = left;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            qsizetype length = 1;
            if (shown.at(i).isHighSurrogate() && i + 1 < shown.size()
                && shown.at(i + 1).isLowSurrogate())
                length = 2;
            m_painter.drawText(QPointF(x, baseline), shown.mid(i, length));
            for (qsizetype k = i; k < i + length; ++k)
                x += k < steps.size() ? steps.at(k) : 0;
            i += length - 1;
        }
    }
    m_painter.restore();
}
