/*
 * Tests the enhanced and old-format metafile players with files made by the two builders. Drawing
 * rows compare each played picture with the same figures drawn by QPainter, pixel by pixel,
 * allowing a small colour tolerance and a one-pixel shift. Other tests cut, patch or mutate two
 * sample files and expect refusal with the player's invalid message and a null image. Further
 * tests check that oversized frames shrink within the pixel caps, that a font's width field
 * stretches text by the expected ratio, that work limits stop drawing, that extreme values still
 * play, and that PictureLoader reaches both players by file extension.
 */
#include "pictures/EmfPlayer.h"
#include "pictures/PictureLimits.h"
#include "pictures/PictureLoader.h"
#include "pictures/WmfPlayer.h"

#include "TestFiles.h"
#include "pictures/EmfBuilder.h"
#include "pictures/WmfBuilder.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTest>

#include <functional>

namespace {

// GDI constants the fixtures use.
constexpr quint32 kSolid = 0; // PS_SOLID, BS_SOLID
constexpr quint32 kNullPen = 5; // PS_NULL
constexpr quint32 kHatched = 2; // BS_HATCHED
constexpr quint32 kCross = 4; // HS_CROSS
constexpr quint32 kTransparent = 1; // SetBkMode
constexpr quint32 kOpaque = 2;
constexpr quint32 kCenterBaseline = 6 | 24; // TA_CENTER | TA_BASELINE
constexpr quint32 kOpaqueBox = 2; // ETO_OPAQUE
constexpr quint32 kClippedBox = 4; // ETO_CLIPPED
constexpr quint32 kGlyphIndexes = 0x10; // ETO_GLYPH_INDEX
constexpr quint32 kNoRect = 0x100; // ETO_NO_RECT
constexpr quint32 kSmallChars = 0x200; // ETO_SMALL_CHARS

const QColor kRed(200, 0, 0);
const QColor kBlue(0, 0, 200);
const QColor kGreen(0, 150, 0);
const QColor kInk(20, 40, 120);

// "Fiche été 80€" as Windows-1252 bytes.
const QByteArray kAccented("Fiche \xE9t\xE9 80\x80");
// The same words as a QString, for the expected drawings and advances. Its 13 characters match
// kAccented's 13 bytes, so a list of one advance per character fits the file's one advance per
// byte.
const QString kAccentedText = QStringLiteral("Fiche été 80€");

QImage blank(QSize size)
{
    // Premultiplied ARGB filled with transparent: every untouched pixel keeps alpha 0, which
    // inkColumns and the transparency checks read as nothing drawn.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The expected picture, drawn with QPainter on a transparent background.
QImage expected(QSize size, const std::function<void(QPainter &)> &draw)
{
    QImage image = blank(size);
    QPainter p(&image);
    draw(p);
    return image;
}

QFont testFont(int pixels, bool bold = false, bool italic = false, bool underline = false)
{
    // Sizes in pixels, matching the files' negative heights of the same number; testFont(16) goes
    // with a height of -16.
    QFont f;
    f.setFamily(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

// The face's glyph numbers for `text`, as 16-bit codes.
QList<quint32> glyphNumbers(const QFont &font, const QString &text)
{
    // QRawFont maps each character of the string to a glyph index of the resolved face; codes16
    // below keeps only the low 16 bits of each.
    return QRawFont::fromFont(font).glyphIndexesForString(text);
}

QByteArray codes16(const QList<quint32> &numbers)
{
    QByteArray bytes;
    for (quint32 n : numbers)
        bytes.append(char(n & 0xFF)).append(char(n >> 8));
    return bytes;
}

// The columns holding anything drawn: the first and one past the last.
std::pair<int, int> inkColumns(const QImage &image)
{
    // A column counts when any pixel in it has non-zero alpha: ink in columns 4 to 60 returns { 4,
    // 61 }. Starting from the width and -1, an image with nothing drawn returns { width, 0 },
    // which fails the right > left check in fontWidthIsTheNamedFacesAverage.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
        }
    }
    return { first, last + 1 };
}

QList<int> advances(const QFont &font, const QString &text)
{
    // Each character's advance is rounded to whole pixels on its own, with no kerning between
    // pairs. These integers go into the files' advance lists.
    const QFontMetricsF metrics(font);
    QList<int> list;
    for (QChar c : text)
        list.append(qRound(metrics.horizontalAdvance(c)));
    return list;
}

// Text drawn one character at a time at the given advances, from the top.
void drawSpaced(
    QPainter &p, const QFont &font, QPointF topLeft, const QString &text, const QList<int> &steps)
{
    // Each character is drawn on its own, so its x is exactly the sum of the steps before it. The
    // ascent moves the baseline down because, with the default text alignment, a file's reference
    // point is the top of the text.
    p.setFont(font);
    const QFontMetricsF metrics(font);
    qreal x = topLeft.x();
    for (qsizetype i = 0; i < text.size(); ++i) {
        p.drawText(QPointF(x, topLeft.y() + metrics.ascent()), QString(text.at(i)));
        x += steps.at(i);
    }
}

// Each pixel must be found, within `tolerance` per channel, at the same place
// or one pixel away in the other picture: an edge may move by one pixel, but
// no colour, fill or shape may change. Returns the first pixel that fails.
bool sameWithin(const QImage &a, const QImage &b, int tolerance, QPoint *failure)
{
    // Images of different sizes fail at once, without setting *failure.
    if (a.size() != b.size())
        return false;
    // Both images are converted to plain ARGB32, so the channels compared are not premultiplied.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    const auto close = [&](QRgb p, QRgb q) {
        return qAbs(qRed(p) - qRed(q)) <= tolerance && qAbs(qGreen(p) - qGreen(q)) <= tolerance
            && qAbs(qBlue(p) - qBlue(q)) <= tolerance && qAbs(qAlpha(p) - qAlpha(q)) <= tolerance;
    };
    // Searches the 3 × 3 neighbourhood, clipped at the image edges, for a pixel within tolerance
    // of the wanted one.
    const auto foundNear = [&](const QImage &in, int px, int py, QRgb wanted) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int cx = px + dx;
                const int cy = py + dy;
                if (cx >= 0 && cy >= 0 && cx < in.width() && cy < in.height()
                    && close(in.pixel(cx, cy), wanted))
                    return true;
            }
        }
        return false;
    };
    for (int py = 0; py < x.height(); ++py) {
        for (int px = 0; px < x.width(); ++px) {
            // The check runs both ways, so ink drawn in only one picture fails just as ink missing
            // from it does. An edge at x = 10 in one picture and x = 11 in the other passes; one
            // at x = 12 fails.
            if (!foundNear(y, px, py, x.pixel(px, py)) || !foundNear(x, px, py, y.pixel(px, py))) {
                *failure = QPoint(px, py);
                return false;
            }
        }
    }
    return true;
}

QImage bitmap4x2()
{
    // Eight different colours, top row first, so a bitmap drawn upside down, mirrored or with red
    // and blue swapped changes pixels.
    QImage image(4, 2, QImage::Format_RGB32);
    const QRgb colours[] = { qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255),
        qRgb(0, 0, 0), qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255) };
    for (int i = 0; i < 8; ++i)
        image.setPixel(i % 4, i / 4, colours[i]);
    return image;
}

// A file of each kind with shapes, text and a bitmap, for the damage tests.
EmfBuilder sampleEmf()
{
    // The damage tests index recordStarts() by this order: entry 5 is the rectangle, 6 the
    // polygon, 9 the ANSI text, 10 the bitmap and 11 the first small text.
    EmfBuilder e(QSize(120, 72));
    e.pen(1, kSolid, 1, kRed).brush(2, kSolid, kBlue).select(1).select(2);
    e.box(EmfBuilder::Rectangle, QRect(10, 10, 40, 30));
    e.poly16(EmfBuilder::Polygon16, { { 60, 60 }, { 80, 10 }, { 100, 60 } });
    e.font(3, -12, 400, false, false, QStringLiteral("DejaVu Sans")).select(3);
    // Thirteen advances, one for each byte of kAccented.
    e.text(QPoint(2, 50), kAccented, { 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5 });
    e.stretchDib(QRect(100, 2, 16, 8), bitmap4x2());
    // Five one-byte codes, clipped to a box.
    e.smallText(QPoint(60, 60), "Fiche", 5, kSmallChars | kClippedBox, QRect(60, 58, 30, 14));
    // Sixteen-bit glyph codes for three characters and no rectangle, so the record ends with the
    // codes.
    e.smallText(QPoint(90, 60), codes16(glyphNumbers(testFont(12), QStringLiteral("été"))), 3,
        kGlyphIndexes | kNoRect);
    return e;
}

WmfBuilder sampleWmf()
{
    // The selects below use slots 0, 1 and 2, the order in which the pen, brush and font are
    // created. In recordStarts(), entry 5 is the rectangle, 6 the polygon and 9 the text.
    WmfBuilder w(QRect(0, 0, 120, 72));
    w.pen(kSolid, 1, kRed).brush(kSolid, kBlue).value(WmfBuilder::SelectObject, 0);
    w.value(WmfBuilder::SelectObject, 1).box(WmfBuilder::Rectangle, QRect(10, 10, 40, 30));
    w.poly(WmfBuilder::Polygon, { { 60, 60 }, { 80, 10 }, { 100, 60 } });
    w.font(-12, 400, false, false, "DejaVu Sans").value(WmfBuilder::SelectObject, 2);
    w.textOut(QPoint(2, 50), kAccented);
    w.stretchDib(QRect(100, 2, 16, 8), bitmap4x2());
    return w;
}

// The picture the player of the file's kind draws, or a null one and why.
QImage played(const QByteArray &file, bool enhanced, QString *error)
{
    // error is written only when playing fails; the null image returned then tells the caller to
    // stop.
    if (enhanced) {
        EmfPlayer player;
        if (player.play(file))
            return player.image();
        *error = player.errorString();
        return QImage();
    }
    WmfPlayer player;
    if (player.play(file))
        return player.image();
    *error = player.errorString();
    return QImage();
}

QByteArray patched(QByteArray bytes, qsizetype at, const QByteArray &with)
{
    // replace() with a length equal to the new bytes overwrites in place, so the file keeps its
    // size and only the patched field changes.
    bytes.replace(at, with.size(), with);
    return bytes;
}

} // namespace

// QTest runs each private slot, and a slot ending in _data supplies the rows for the slot of the
// same name.
class TestMetafile : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds a file, whether it is an enhanced metafile, and the picture expected from it.
    void drawsAsExpected_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("enhanced");
        QTest::addColumn<QImage>("picture");
        const QSize size(120, 72);

        {
            EmfBuilder e(size);
            e.pen(1, kSolid, 1, kRed).brush(2, kSolid, kBlue).select(1).select(2);
            e.box(EmfBuilder::Rectangle, QRect(10, 10, 40, 30));
            e.box(EmfBuilder::Ellipse, QRect(60, 10, 50, 50));
            QTest::newRow("emf rectangle and ellipse")
                << e.bytes() << true << expected(size, [](QPainter &p) {
                       p.setPen(QPen(kRed, 0));
                       p.setBrush(kBlue);
                       // GDI's 10, 10, 50, 40 covers pixels 10 to 49 across and 10 to 39 down; a
                       // 39 × 29 QRectF drawn with a zero-width pen covers the same pixels.
                       p.drawRect(QRectF(10, 10, 39, 29));
                       p.drawEllipse(QRectF(60, 10, 49, 49));
                   });
        }
        {
            // A hatched polygon without outline, then a wide polyline.
            EmfBuilder e(size);
            // A null pen. kCross hatches the shape in green, and the transparent background mode
            // leaves the gaps empty.
            e.pen(1, kNullPen, 0, Qt::black).brush(2, kHatched, kGreen, kCross);
            e.select(1).select(2).value(EmfBuilder::SetBkMode, kTransparent);
            e.poly16(EmfBuilder::Polygon16, { { 10, 60 }, { 40, 10 }, { 70, 60 } });
            // A three-pixel solid pen, which the expected drawing gives round caps and joins.
            e.pen(3, kSolid, 3, Qt::magenta).select(3);
            e.poly16(EmfBuilder::Polyline16, { { 80, 10 }, { 110, 30 }, { 80, 60 } });
            QTest::newRow("emf hatched polygon, wide polyline")
                << e.bytes() << true << expected(size, [](QPainter &p) {
                       p.setPen(Qt::NoPen);
                       p.setBrush(QBrush(kGreen, Qt::CrossPattern));
                       p.drawPolygon(QPolygonF({ { 10, 60 }, { 40, 10 }, { 70, 60 } }));
                       p.setPen(QPen(Qt::magenta, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                       p.setBrush(Qt::NoBrush);
                       p.drawPolyline(QPolygonF({ { 80, 10 }, { 110, 30 }, { 80, 60 } }));
                   });
        }
        {
            // A pie from the east to the north, the upper half chord, a round rectangle.
            EmfBuilder e(size);
            e.pen(1, kSolid, 1, Qt::black).brush(2, kSolid, Qt::yellow).select(1).select(2);
            // The radial points lie far outside the box. Their directions from the centre (30,
            // 30), east and north, give QPainter a start of 0 and a span of 90 × 16 sixteenths of
            // a degree.
            e.arc(EmfBuilder::Pie, QRect(10, 10, 40, 40), QPoint(1000, 30), QPoint(30, -1000));
            // Going counter-clockwise from east to west covers the upper half, a span of 180
            // degrees.
            e.arc(EmfBuilder::Chord, QRect(60, 10, 40, 40), QPoint(1000, 30), QPoint(-1000, 30));
            e.roundRect(QRect(60, 52, 50, 16), QSize(10, 10));
            QTest::newRow("emf pie, chord, round rectangle")
                << e.bytes() << true << expected(size, [](QPainter &p) {
                       p.setPen(QPen(Qt::black, 0));
                       p.setBrush(Qt::yellow);
                       p.drawPie(QRectF(10, 10, 39, 39), 0, 90 * 16);
                       p.drawChord(QRectF(60, 10, 39, 39), 0, 180 * 16);
                       // A 10 × 10 corner is the corner ellipse's size, so QPainter's radii are 5.
                       p.drawRoundedRect(QRectF(60, 52, 49, 15), 5, 5);
                   });
        }
        {
            // Lines from the current position, a Bézier curve, a polygon with
            // a hole (alternate filling), an open arc from the east to the north.
            EmfBuilder e(size);
            e.pen(1, kSolid, 1, Qt::black).brush(2, kSolid, kGreen).select(1).select(2);
            // MoveToEx only sets the current position. The two LineTo records draw from it,
            // matching one polyline of three points.
            e.pair(EmfBuilder::MoveToEx, 5, 5).pair(EmfBuilder::LineTo, 45, 5);
            e.pair(EmfBuilder::LineTo, 45, 25);
            e.poly16(EmfBuilder::PolyBezier16, { { 55, 30 }, { 65, 0 }, { 95, 0 }, { 105, 30 } });
            // The inner square lies inside the outer one. The expected path uses QPainterPath's
            // default odd-even fill, so the inner square stays empty.
            e.polyPolygon16({ { { 5, 35 }, { 35, 35 }, { 35, 65 }, { 5, 65 } },
                { { 15, 45 }, { 25, 45 }, { 25, 55 }, { 15, 55 } } });
            // The box's centre is (80, 50); a point far east and one far north make a quarter arc
            // from 0 to 90 degrees.
            e.arc(EmfBuilder::Arc, QRect(60, 35, 40, 30), QPoint(1000, 50), QPoint(80, -1000));
            QTest::newRow("emf lines, curve, holed polygon, arc")
                << e.bytes() << true << expected(size, [](QPainter &p) {
                       p.setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::FlatCap));
                       p.drawPolyline(QPolygonF({ { 5, 5 }, { 45, 5 }, { 45, 25 } }));
                       QPainterPath curve(QPointF(55, 30));
                       curve.cubicTo(65, 0, 95, 0, 105, 30);
                       p.drawPath(curve);
                       p.drawArc(QRectF(60, 35, 39, 29), 0, 90 * 16);
                       QPainterPath holed;
                       holed.addPolygon(
                           QPolygonF({ { 5, 35 }, { 35, 35 }, { 35, 65 }, { 5, 65 } }));
                       holed.closeSubpath();
                       holed.addPolygon(
                           QPolygonF({ { 15, 45 }, { 25, 45 }, { 25, 55 }, { 15, 55 } }));
                       holed.closeSubpath();
                       p.setBrush(kGreen);
                       p.drawPath(holed);
                   });
        }
        {
            // Tenths of a millimetre, y upwards: 127 units are 48 pixels.
            EmfBuilder e(size);
            // Mode 2, with the viewport origin at pixel (10, 10).
            e.value(EmfBuilder::SetMapMode, 2).pair(EmfBuilder::SetViewportOrgEx, 10, 10);
            e.pen(1, kNullPen, 0, Qt::black).brush(2, kSolid, kRed).select(1).select(2);
            // The box spans y from -127 to 0 in y-upwards units, which is 0 to 48 pixels below the
            // origin. The expected QRectF(10, 10, 47, 47) covers pixels 10 to 57.
            e.box(EmfBuilder::Rectangle, QRect(0, -127, 127, 127));
            QTest::newRow("emf metric mapping")
                << e.bytes() << true << expected(size, [](QPainter &p) {
                       p.setPen(Qt::NoPen);
                       p.setBrush(kRed);
                       p.drawRect(QRectF(10, 10, 47, 47));
                   });
        }
        {
            // A 1000 x 1000 window on the whole picture.
            EmfBuilder e(size);
            // Mode 8 stretches the 1000 × 1000 window onto the 120 × 72 viewport separately on
            // each axis: 500 units become 60 pixels across and 36 down.
            e.value(EmfBuilder::SetMapMode, 8).pair(EmfBuilder::SetWindowExtEx, 1000, 1000);
            e.pair(EmfBuilder::SetViewportExtEx, 120, 72);
            e.pen(1, kNullPen, 0, Qt::black).brush(2, kSolid, kBlue).select(1).select(2);
            e.box(EmfBuilder::Rectangle, QRect(0, 0, 500, 500));
            e.box(EmfBuilder::Ellipse, QRect(500, 500, 500, 500));
            QTest::newRow("emf anisotropic mapping")
                << e.bytes() << true << expected(size, [](QPainter &p) {
                       p.setPen(Qt::NoPen);
                       p.setBrush(kBlue);
                       p.drawRect(QRectF(0, 0, 59, 35));
                       p.drawEllipse(QRectF(60, 36, 59, 35));
                   });
        }
        {
            // A clip saved with the state goes when the state is restored.
            EmfBuilder e(size);
            e.pen(1, kNullPen, 0, Qt::black).brush(2, kSolid, kGreen).select(1).select(2);
            // The clip is set after SaveDC, so RestoreDC below removes it.
            e.record(EmfBuilder::SaveDC).box(EmfBuilder::IntersectClipRect, QRect(20, 20, 40, 30));
            // Filling the whole picture through the clip fills only the clip box, which the
            // expected drawing fills with fillRect.
            e.box(EmfBuilder::Rectangle, QRect(0, 0, 120, 72));
            // -1 restores the state saved last.
            e.value(EmfBuilder::RestoreDC, -1).box(EmfBuilder::Rectangle, QRect(80, 10, 30, 10));
            QTest::newRow("emf clip, save and restore")
                << e.bytes() << true << expected(size, [](QPainter &p) {
                       p.fillRect(QRect(20, 20, 40, 30), kGreen);
                       p.setPen(Qt::NoPen);
                       p.setBrush(kGreen);
                       p.drawRect(QRectF(80, 10, 29, 9));
                   });
        }
        {
            EmfBuilder e(size);
            e.stretchDib(QRect(10, 10, 40, 20), bitmap4x2());
            QTest::newRow("emf bitmap") << e.bytes() << true << expected(size, [](QPainter &p) {
                // 4 × 2 pixels stretched to 40 × 20 make a 10 × 10 block of each colour. The top
                // row ends up on top even though the file stores it last.
                p.drawImage(QRectF(10, 10, 40, 20), bitmap4x2());
            });
        }
        {
            // ANSI text at the advances the file gives, from the top left.
            const QFont font = testFont(16);
            // The same rounded advances go into the file and into the expected drawing, so both
            // place each character at the same x.
            const QList<int> steps = advances(font, kAccentedText);
            EmfBuilder e(QSize(168, 48));
            e.font(1, -16, 400, false, false, QStringLiteral("DejaVu Sans")).select(1);
            e.value(EmfBuilder::SetBkMode, kTransparent);
            e.value(EmfBuilder::SetTextColor, EmfBuilder::colorRef(kInk));
            e.text(QPoint(4, 4), kAccented, steps);
            QTest::newRow("emf accented ANSI text")
                << e.bytes() << true << expected(QSize(168, 48), [&](QPainter &p) {
                       p.setPen(kInk);
                       drawSpaced(p, font, QPointF(4, 4), kAccentedText, steps);
                   });
        }
        {
            // Unicode text, bold italic underlined, centred on its baseline,
            // over an opaque background.
            const QFont font = testFont(20, true, true, true);
            EmfBuilder e(QSize(168, 48));
            e.font(1, -20, 700, true, true, QStringLiteral("DejaVu Sans")).select(1);
            e.value(EmfBuilder::SetBkMode, kOpaque);
            // Opaque mode with a yellow background fills a box behind the text. With
            // kCenterBaseline, the point (84, 30) is the middle of the text on its baseline.
            e.value(EmfBuilder::SetBkColor, EmfBuilder::colorRef(Qt::yellow));
            e.value(EmfBuilder::SetTextAlign, kCenterBaseline);
            e.textW(QPoint(84, 30), QStringLiteral("Noël à 8 €"));
            QTest::newRow("emf styled Unicode text")
                << e.bytes() << true << expected(QSize(168, 48), [&](QPainter &p) {
                       const QString text = QStringLiteral("Noël à 8 €");
                       const QFontMetricsF m(font);
                       const qreal width = m.horizontalAdvance(text);
                       // The expected background is as wide as the text's advance and as tall as
                       // ascent plus descent, centred on x = 84, with its top one ascent above the
                       // baseline.
                       p.fillRect(
                           QRectF(84 - width / 2, 30 - m.ascent(), width, m.ascent() + m.descent()),
                           Qt::yellow);
                       p.setFont(font);
                       p.setPen(Qt::black);
                       p.drawText(QPointF(84 - width / 2, 30), text);
                   });
        }
        {
            // SmallTextOut of UTF-16 characters without a rectangle: at the
            // font's own advances, as ExtTextOutW without any.
            const QFont font = testFont(20);
            const QString text = QStringLiteral("Noël à 8 €");
            EmfBuilder e(QSize(168, 48));
            e.font(1, -20, 400, false, false, QStringLiteral("DejaVu Sans")).select(1);
            e.value(EmfBuilder::SetBkMode, kTransparent);
            // The count is text.size(), 10 UTF-16 units, and kNoRect leaves out the box.
            e.smallText(QPoint(4, 4), EmfBuilder::utf16(text), text.size(), kNoRect);
            QTest::newRow("emf small text, 16-bit")
                << e.bytes() << true << expected(QSize(168, 48), [&](QPainter &p) {
                       p.setFont(font);
                       p.drawText(QPointF(4, 4 + QFontMetricsF(font).ascent()), text);
                   });
        }
        {
            // 8-bit codes (the low halves of UTF-16 ones) in a rectangle
            // filled with the background colour, which clips them.
            const QFont font = testFont(20);
            EmfBuilder e(QSize(168, 48));
            e.font(1, -20, 400, false, false, QStringLiteral("DejaVu Sans")).select(1);
            e.value(EmfBuilder::SetBkMode, kTransparent);
            e.value(EmfBuilder::SetBkColor, EmfBuilder::colorRef(Qt::yellow));
            // Nine one-byte codes: "Fiche ", é, t, é.
            e.smallText(QPoint(4, 4), "Fiche \xE9t\xE9", 9, kSmallChars | kOpaqueBox | kClippedBox,
                QRect(0, 0, 60, 40));
            QTest::newRow("emf small text, 8-bit, filled and clipped box")
                << e.bytes() << true << expected(QSize(168, 48), [&](QPainter &p) {
                       p.fillRect(QRect(0, 0, 60, 40), Qt::yellow);
                       p.setClipRect(QRect(0, 0, 60, 40));
                       p.setFont(font);
                       p.drawText(QPointF(4, 4 + QFontMetricsF(font).ascent()),
                           QStringLiteral("Fiche été"));
                   });
        }
        {
            // Glyph numbers of an installed face, at the advances given
            // (ExtTextOutW) or at the face's own (SmallTextOut).
            QFont font = testFont(16);
            // With kerning off, the expected drawText spaces the word by each glyph's own advance,
            // with no pair adjustments; the glyph records carry none either.
            font.setKerning(false);
            const QString word = QStringLiteral("Fiche été");
            const QList<quint32> numbers = glyphNumbers(font, word);
            const QList<int> steps = advances(font, word);
            EmfBuilder e(QSize(168, 48));
            e.font(1, -16, 400, false, false, QStringLiteral("DejaVu Sans")).select(1);
            e.value(EmfBuilder::SetBkMode, kTransparent);
            // The glyph option with the rounded advances, on the upper line.
            e.glyphs(QPoint(4, 4), numbers, steps);
            // The same numbers as SmallTextOut, 22 pixels lower and without advances, so the
            // expected second line uses the font's own advances.
            e.smallText(QPoint(4, 26), codes16(numbers), numbers.size(), kGlyphIndexes | kNoRect);
            QTest::newRow("emf glyph numbers of an installed face")
                << e.bytes() << true << expected(QSize(168, 48), [&](QPainter &p) {
                       drawSpaced(p, font, QPointF(4, 4), word, steps);
                       p.drawText(QPointF(4, 26 + QFontMetricsF(font).ascent()), word);
                   });
        }
        {
            // A stand-in's glyph numbers would be other characters: Arial
            // is drawn with Liberation Sans, and its glyphs are left out.
            EmfBuilder e(QSize(168, 48));
            e.font(1, -16, 400, false, false, QStringLiteral("Arial")).select(1);
            e.glyphs(QPoint(4, 4), { 41, 76, 70, 75, 72 }, { 9, 4, 8, 9, 9 });
            QTest::newRow("emf glyph numbers of a stand-in face")
                << e.bytes() << true << blank(QSize(168, 48));
        }
        {
            // Twips in the placeable header, the window in the same units.
            WmfBuilder w(QRect(0, 0, 1800, 1080), 1440);
            // Mode 8 with a window of 1800 × 1080 twips over a box of the same size. 1800 twips is
            // 1.25 inch, which at 96 dpi is 120 pixels, so each unit is 1/15 of a pixel.
            w.value(WmfBuilder::SetMapMode, 8).point(WmfBuilder::SetWindowOrg, 0, 0);
            w.point(WmfBuilder::SetWindowExt, 1800, 1080);
            w.pen(kSolid, 0, Qt::black).brush(kSolid, kRed);
            w.value(WmfBuilder::SelectObject, 0).value(WmfBuilder::SelectObject, 1);
            // 150, 150 and 600 × 450 twips become 10, 10 and 40 × 30 pixels.
            w.box(WmfBuilder::Rectangle, QRect(150, 150, 600, 450));
            w.poly(WmfBuilder::Polygon, { { 900, 900 }, { 1200, 150 }, { 1500, 900 } });
            // 1500, 150 and 300 twips become 100, 10 and 20 pixels.
            w.box(WmfBuilder::Ellipse, QRect(1500, 150, 300, 300));
            QTest::newRow("wmf shapes in twips")
                << w.bytes() << false << expected(size, [](QPainter &p) {
                       p.setPen(QPen(Qt::black, 0));
                       p.setBrush(kRed);
                       p.drawRect(QRectF(10, 10, 39, 29));
                       p.drawPolygon(QPolygonF({ { 60, 60 }, { 80, 10 }, { 100, 60 } }));
                       p.drawEllipse(QRectF(100, 10, 19, 19));
                   });
        }
        {
            // Arcs run counter-clockwise: west to east is the lower half.
            WmfBuilder w(QRect(0, 0, 120, 72));
            w.pen(kSolid, 1, Qt::black).brush(kSolid, kRed);
            w.value(WmfBuilder::SelectObject, 0).value(WmfBuilder::SelectObject, 1);
            w.point(WmfBuilder::MoveTo, 5, 5).point(WmfBuilder::LineTo, 45, 5);
            w.point(WmfBuilder::LineTo, 45, 25);
            w.polyPolygon({ { { 5, 35 }, { 35, 35 }, { 35, 65 }, { 5, 65 } },
                { { 15, 45 }, { 25, 45 }, { 25, 55 }, { 15, 55 } } });
            // The chord's box centre is (80, 20). Going counter-clockwise from west to east is 180
            // to 360 degrees in QPainter's terms.
            w.arc(WmfBuilder::Chord, QRect(60, 5, 40, 30), QPoint(-1000, 20), QPoint(1000, 20));
            // The arc's centre is (80, 55). Going counter-clockwise from north to west is 90 to
            // 180 degrees.
            w.arc(WmfBuilder::Arc, QRect(60, 40, 40, 30), QPoint(80, -1000), QPoint(-1000, 55));
            QTest::newRow("wmf lines, holed polygon, chord, arc")
                << w.bytes() << false << expected(size, [](QPainter &p) {
                       p.setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::FlatCap));
                       p.drawPolyline(QPolygonF({ { 5, 5 }, { 45, 5 }, { 45, 25 } }));
                       p.drawArc(QRectF(60, 40, 39, 29), 90 * 16, 90 * 16);
                       p.setBrush(kRed);
                       p.drawChord(QRectF(60, 5, 39, 29), 180 * 16, 180 * 16);
                       QPainterPath holed;
                       holed.addPolygon(
                           QPolygonF({ { 5, 35 }, { 35, 35 }, { 35, 65 }, { 5, 65 } }));
                       holed.closeSubpath();
                       holed.addPolygon(
                           QPolygonF({ { 15, 45 }, { 25, 45 }, { 25, 55 }, { 15, 55 } }));
                       holed.closeSubpath();
                       p.drawPath(holed);
                   });
        }
        {
            // Equal scales: the smaller one wins.
            WmfBuilder w(QRect(0, 0, 120, 72));
            // Mode 7 with a 100 × 100 window on a 120 × 72 picture. The scales would be 1.2 across
            // and 0.72 down; 0.72 for both makes the square 72 × 72 pixels, hence QRectF(0, 0, 71,
            // 71).
            w.value(WmfBuilder::SetMapMode, 7).point(WmfBuilder::SetWindowExt, 100, 100);
            w.pen(kNullPen, 0, Qt::black).brush(kSolid, kBlue);
            w.value(WmfBuilder::SelectObject, 0).value(WmfBuilder::SelectObject, 1);
            w.box(WmfBuilder::Rectangle, QRect(0, 0, 100, 100));
            QTest::newRow("wmf isotropic mapping")
                << w.bytes() << false << expected(size, [](QPainter &p) {
                       p.setPen(Qt::NoPen);
                       p.setBrush(kBlue);
                       p.drawRect(QRectF(0, 0, 71, 71));
                   });
        }
        {
            // The background mode starts opaque: hatch gaps take its colour.
            WmfBuilder w(QRect(0, 0, 120, 72));
            // Set before any drawing, with no SetBkMode record in the file.
            w.colour(WmfBuilder::SetBkColor, Qt::yellow);
            // Hatch 5 is the style the expected drawing renders as Qt::DiagCrossPattern.
            w.pen(kNullPen, 0, Qt::black).brush(kHatched, kBlue, 5);
            w.value(WmfBuilder::SelectObject, 0).value(WmfBuilder::SelectObject, 1);
            w.box(WmfBuilder::Rectangle, QRect(10, 10, 40, 30));
            QTest::newRow("wmf hatch gaps in the background colour")
                << w.bytes() << false << expected(size, [](QPainter &p) {
                       p.setBackgroundMode(Qt::OpaqueMode);
                       p.setBackground(Qt::yellow);
                       p.setPen(Qt::NoPen);
                       p.setBrush(QBrush(kBlue, Qt::DiagCrossPattern));
                       p.drawRect(QRectF(10, 10, 39, 29));
                   });
        }
        {
            // No placeable header: the window's extent is the picture's size.
            WmfBuilder w;
            // The window origin (100, 100) becomes the picture's top left, so the bitmap at (110,
            // 110) lands at (10, 10). The extent of 120 × 72 gives the picture its size.
            w.point(WmfBuilder::SetWindowOrg, 100, 100).point(WmfBuilder::SetWindowExt, 120, 72);
            w.stretchDib(QRect(110, 110, 40, 20), bitmap4x2());
            QTest::newRow("wmf bitmap, window only")
                << w.bytes() << false << expected(size, [](QPainter &p) {
                       p.drawImage(QRectF(10, 10, 40, 20), bitmap4x2());
                   });
        }
        {
            // Neither placeable header nor window: the picture is the bounds
            // of the records' coordinates, each taken from the window origin
            // in force when it is drawn.
            WmfBuilder w;
            w.pen(kNullPen, 0, Qt::black).brush(kSolid, kGreen);
            w.value(WmfBuilder::SelectObject, 0).value(WmfBuilder::SelectObject, 1);
            // The rectangle spans 110 to 150 across and 120 to 150 down.
            w.box(WmfBuilder::Rectangle, QRect(110, 120, 40, 30));
            w.point(WmfBuilder::SetWindowOrg, 100, 0);
            // Once the origin moves to (100, 0), the ellipse's 260 to 300 across becomes 160 to
            // 200. With 130 to 170 down, the bounds run 110 to 200 and 120 to 170: a 90 × 50
            // picture in which the rectangle starts at (0, 0) and the ellipse at (50, 10).
            w.box(WmfBuilder::Ellipse, QRect(260, 130, 40, 40));
            QTest::newRow("wmf without window, drawn at the bounds of its records")
                << w.bytes() << false << expected(QSize(90, 50), [](QPainter &p) {
                       p.setPen(Qt::NoPen);
                       p.setBrush(kGreen);
                       p.drawRect(QRectF(0, 0, 39, 29));
                       p.drawEllipse(QRectF(50, 10, 39, 39));
                   });
        }
        {
            const QFont font = testFont(16);
            WmfBuilder w(QRect(0, 0, 168, 48));
            w.font(-16, 400, false, false, "DejaVu Sans").value(WmfBuilder::SelectObject, 0);
            w.value(WmfBuilder::SetBkMode, kTransparent).colour(WmfBuilder::SetTextColor, kInk);
            // No advances are given, so the expected text is drawn whole with the font's own
            // spacing.
            w.textOut(QPoint(4, 4), kAccented);
            QTest::newRow("wmf accented ANSI text")
                << w.bytes() << false << expected(QSize(168, 48), [&](QPainter &p) {
                       p.setPen(kInk);
                       p.setFont(font);
                       p.drawText(QPointF(4, 4 + QFontMetricsF(font).ascent()), kAccentedText);
                   });
        }
    }

    void drawsAsExpected()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, enhanced);
        QFETCH(QImage, picture);

        QString error;
        // played() leaves error empty when it succeeds.
        const QImage image = played(file, enhanced, &error);
        QVERIFY2(!image.isNull(), qPrintable(error));
        // The sizes must match exactly; only pixel values get tolerance.
        QCOMPARE(image.size(), picture.size());
        QPoint failure;
        // Up to 24 per channel, on top of the one-pixel shift sameWithin allows.
        if (!sameWithin(image, picture, 24, &failure)) {
            // On failure, both pictures are saved to the temporary directory under the row name
            // with spaces replaced by underscores, ending in -drawn.png and -expected.png.
            const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
            image.save(QDir::temp().filePath(name + QStringLiteral("-drawn.png")));
            picture.save(QDir::temp().filePath(name + QStringLiteral("-expected.png")));
            QFAIL(qPrintable(QStringLiteral("differs at (%1, %2); see %3")
                                 .arg(failure.x())
                                 .arg(failure.y())
                                 .arg(QDir::temp().filePath(name))));
        }
    }

    // A background not drawn on stays transparent: the page shows through.
    void backgroundIsTransparent()
    {
        EmfPlayer emf;
        QVERIFY(emf.play(sampleEmf().bytes()));
        // (0, 0) lies outside every shape of the samples.
        QCOMPARE(qAlpha(emf.image().pixel(0, 0)), 0);
        // (30, 25) lies inside the rectangle (10 to 49 by 10 to 39) and away from its red outline,
        // so it shows the blue brush.
        QCOMPARE(emf.image().pixelColor(30, 25), kBlue);
        WmfPlayer wmf;
        QVERIFY(wmf.play(sampleWmf().bytes()));
        QCOMPARE(qAlpha(wmf.image().pixel(0, 0)), 0);
        QCOMPARE(wmf.image().pixelColor(30, 25), kBlue);
    }

    void refusesDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("enhanced");
        QTest::addColumn<QString>("message");
        // Every refusal in this table expects the one message of its format.
        const QString emfInvalid = EmfPlayer::invalidMessage();
        const QString wmfInvalid = WmfPlayer::invalidMessage();

        // Cut at every record boundary, the end record's included, and
        // inside the header.
        const EmfBuilder e = sampleEmf();
        // The cuts run from 0, an empty file, to the start of the end record, so a file without
        // its end record is expected to be refused too.
        const QByteArray emf = e.bytes();
        for (qsizetype at : e.recordStarts())
            QTest::addRow("emf cut at %lld", qlonglong(at)) << emf.left(at) << true << emfInvalid;
        // 60 bytes stop inside the 108-byte header.
        QTest::newRow("emf cut in the header") << emf.left(60) << true << emfInvalid;
        const WmfBuilder w = sampleWmf();
        const QByteArray wmf = w.bytes();
        for (qsizetype at : w.recordStarts())
            QTest::addRow("wmf cut at %lld", qlonglong(at)) << wmf.left(at) << false << wmfInvalid;
        // 30 bytes stop inside the 22-byte placeable header plus the 18-byte standard header.
        QTest::newRow("wmf cut in the header") << wmf.left(30) << false << wmfInvalid;

        // Sizes and counts that lie. The sample's third record starts the
        // shapes; its fifth is the rectangle, its sixth the polygon.
        const qsizetype emfRect = e.recordStarts().at(5);
        // Inside a record, the type sits at 0, the size at 4 and the zero bounds at 8 to 23, with
        // the record's own fields after them; so the polygon's point count is at 24.
        const qsizetype emfPolygon = e.recordStarts().at(6);
        const qsizetype emfText = e.recordStarts().at(9);
        const qsizetype emfDib = e.recordStarts().at(10);
        // Offset 4 is the rectangle's size field.
        QTest::newRow("emf record longer than the file")
            << patched(emf, emfRect + 4, EmfBuilder::fields({ 0x7FFFFFF0 })) << true << emfInvalid;
        QTest::newRow("emf record of size zero")
            << patched(emf, emfRect + 4, EmfBuilder::fields({ 0 })) << true << emfInvalid;
        // 22 is not a multiple of four.
        QTest::newRow("emf record of odd size")
            << patched(emf, emfRect + 4, EmfBuilder::fields({ 22 })) << true << emfInvalid;
        QTest::newRow("emf polygon claiming more points")
            << patched(emf, emfPolygon + 24, EmfBuilder::fields({ 1000 })) << true << emfInvalid;
        // 2^30 points of four bytes each make 2^32 bytes, which is 0 when kept to 32 bits.
        QTest::newRow("emf polygon claiming 2^30 points") << patched(emf, emfPolygon + 24,
            EmfBuilder::fields({ 0x40000000 })) << true << emfInvalid;
        // Offset 44 is the character count and 48 the string's offset, after bounds, graphics
        // mode, two scales and the reference point.
        QTest::newRow("emf text longer than its record")
            << patched(emf, emfText + 44, EmfBuilder::fields({ 100000 })) << true << emfInvalid;
        QTest::newRow("emf text string beyond its record")
            << patched(emf, emfText + 48, EmfBuilder::fields({ 0xFFFFFFF0 })) << true << emfInvalid;
        // Offset 60 holds the bits' size and offset 48 the bitmap info's offset.
        QTest::newRow("emf bitmap bits beyond its record")
            << patched(emf, emfDib + 60, EmfBuilder::fields({ 0x7FFFFFFF })) << true << emfInvalid;
        // 0xFFFFFFF8 plus the 40-byte info is 32 when kept to 32 bits.
        QTest::newRow("emf bitmap info beyond its record")
            << patched(emf, emfDib + 48, EmfBuilder::fields({ 0xFFFFFFF8 })) << true << emfInvalid;
        // Offset 40 is the header's eleventh field, after type, size, bounds and frame.
        QTest::newRow("emf without signature") << patched(emf, 40, "XXXX") << true << emfInvalid;
        // The rectangle record relabelled with type 1, the header's type.
        QTest::newRow("emf second header")
            << patched(emf, emfRect, EmfBuilder::fields({ 1 })) << true << emfInvalid;
        // In SmallTextOut the reference point sits at 8 and 12 and the character count at 16.
        const qsizetype emfSmallText = e.recordStarts().at(11);
        // 100 one-byte characters, where the record holds five.
        QTest::newRow("emf small text longer than its record")
            << patched(emf, emfSmallText + 16, EmfBuilder::fields({ 100 })) << true << emfInvalid;
        // 0x80000000 is negative as a signed 32-bit count.
        QTest::newRow("emf small text of 2^31 characters") << patched(emf, emfSmallText + 16,
            EmfBuilder::fields({ 0x80000000 })) << true << emfInvalid;
        // Options 0 announce a rectangle, but the body ends after the seven fixed fields.
        QTest::newRow("emf small text without the rectangle it announces")
            << EmfBuilder(QSize(8, 8))
                   .record(EmfBuilder::SmallTextOut, EmfBuilder::fields({ 0, 0, 0, 0, 1, 0, 0 }))
                   .bytes()
            << true << emfInvalid;
        // A frame 0 wide, with the bounds at offset 8 patched to 0, 0, -1, -1, so right and bottom
        // come before left and top.
        QTest::newRow("emf empty frame and bounds")
            << patched(e.bytes(QRect(10, 10, 0, 1)), 8, EmfBuilder::fields({ 0, 0, -1, -1 }))
            << true << emfInvalid;

        // Old-format records start with their four-byte length, so wmfRect itself is the
        // rectangle's size field.
        const qsizetype wmfRect = w.recordStarts().at(5);
        const qsizetype wmfPolygon = w.recordStarts().at(6);
        const qsizetype wmfText = w.recordStarts().at(9);
        QTest::newRow("wmf record longer than the file")
            << patched(wmf, wmfRect, EmfBuilder::fields({ 0x7FFFFFF0 })) << false << wmfInvalid;
        QTest::newRow("wmf record of size zero")
            << patched(wmf, wmfRect, EmfBuilder::fields({ 0 })) << false << wmfInvalid;
        // 0x80000007 words are 0x10000000E bytes, which is 14 when kept to 32 bits.
        QTest::newRow("wmf record wrapping its size")
            << patched(wmf, wmfRect, EmfBuilder::fields({ 0x80000007 })) << false << wmfInvalid;
        // Offset 6, after length and function, holds the polygon's count here and the text's
        // length below.
        QTest::newRow("wmf polygon claiming more points")
            << patched(wmf, wmfPolygon + 6, WmfBuilder::words({ 1000 })) << false << wmfInvalid;
        QTest::newRow("wmf text longer than its record")
            << patched(wmf, wmfText + 6, WmfBuilder::words({ 30000 })) << false << wmfInvalid;
        // -2 is written as the word 0xFFFE.
        QTest::newRow("wmf text of negative length")
            << patched(wmf, wmfText + 6, WmfBuilder::words({ -2 })) << false << wmfInvalid;
        // No placeable header, no window and no drawing: nothing gives the picture a size.
        QTest::newRow("wmf neither box, window nor drawing")
            << WmfBuilder().value(WmfBuilder::SetBkMode, kTransparent).bytes() << false
            << wmfInvalid;
        // 200 bytes of 'x', with no header of either kind.
        QTest::newRow("wmf not a metafile") << QByteArray(200, 'x') << false << wmfInvalid;
    }

    void refusesDamagedFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, enhanced);
        QFETCH(QString, message);
        if (enhanced) {
            EmfPlayer player;
            // A refusal must also leave no picture behind and give exactly the expected message.
            QVERIFY(!player.play(file));
            QCOMPARE(player.errorString(), message);
            QVERIFY(player.image().isNull());
        } else {
            WmfPlayer player;
            QVERIFY(!player.play(file));
            QCOMPARE(player.errorString(), message);
            QVERIFY(player.image().isNull());
        }
    }

    // A frame beyond the pixel caps is drawn whole into the largest picture
    // of its proportions within them: red on its left half, blue on its right
    // (the rectangles reach past the frame, whose right and bottom edges they
    // would leave out).
    void drawsBigFramesSmaller_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("enhanced");
        QTest::addColumn<QSize>("size");
        // Each half reaches past the frame by a fiftieth of its side plus one, so the frame's
        // right and bottom edges are covered even though the rectangles' exclusive edges would
        // leave them out. For 2049 × 2048 the margins are 41, the red half ends at x = 1024 and
        // the blue half spans 1024 to 2090.
        const auto halves = [](const QRect &frame) {
            const int mx = frame.width() / 50 + 1;
            const int my = frame.height() / 50 + 1;
            const int half = frame.width() / 2;
            return std::pair(
                QRect(frame.x() - mx, frame.y() - my, half + mx, frame.height() + 2 * my),
                QRect(frame.x() + half, frame.y() - my, frame.width() - half + mx,
                    frame.height() + 2 * my));
        };
        // The device size is both the picture size and the drawing space; a null frame lets
        // bytes() derive the frame from that size.
        const auto emf = [&](QSize device, QRect frame = QRect()) {
            const auto [left, right] = halves(QRect(QPoint(0, 0), device));
            EmfBuilder e(device);
            e.pen(1, kNullPen, 0, Qt::black).select(1);
            e.brush(2, kSolid, kRed).select(2).box(EmfBuilder::Rectangle, left);
            e.brush(3, kSolid, kBlue).select(3).box(EmfBuilder::Rectangle, right);
            return e.bytes(frame);
        };
        // The window rectangle sets the halves' coordinates, which differ from the box when the y
        // axis runs upwards.
        const auto wmf = [&](WmfBuilder w, QRect window) {
            const auto [left, right] = halves(window);
            w.pen(kNullPen, 0, Qt::black).value(WmfBuilder::SelectObject, 0);
            w.brush(kSolid, kRed).value(WmfBuilder::SelectObject, 1);
            w.box(WmfBuilder::Rectangle, left);
            w.brush(kSolid, kBlue).value(WmfBuilder::SelectObject, 2);
            w.box(WmfBuilder::Rectangle, right);
            return w.bytes();
        };
        // 2049 x 2048 pixels: 0.99976 of each side.
        QTest::newRow("emf frame of 2049 x 2048 pixels")
            << emf(QSize(2049, 2048)) << true << QSize(2048, 2047);
        // 3 x 4 m recorded on a 96 dpi device: 11 339 x 15 118 pixels.
        QTest::newRow("emf frame of 3 x 4 m")
            << emf(QSize(11339, 15118), QRect(0, 0, 300000, 400000)) << true << QSize(1773, 2364);
        // The expected sizes keep each frame's proportions within 2048 × 2048 = 4 194 304 pixels,
        // with no side past 8192. For example, 7517 × 557 is 4 186 969 and 1773 × 2364 is 4 191
        // 372.
        QTest::newRow("wmf box of 8192 x 608 pixels") << wmf(WmfBuilder(QRect(0, 0, 8192, 608)),
            QRect(0, 0, 8192, 608)) << false << QSize(7517, 557);
        // A negative y extent makes y run upwards, so the drawing space runs from -30000 to 0.
        // With no box, the picture takes its size from the window.
        QTest::newRow("wmf window of 30000 x 30000, y upwards") << wmf(
            WmfBuilder().point(WmfBuilder::SetWindowExt, 30000, -30000),
            QRect(0, -30000, 30000, 30000)) << false << QSize(2048, 2048);
        // Too long for its side: the height rounds up to one pixel.
        QTest::newRow("wmf box of 32000 x 2 pixels") << wmf(WmfBuilder(QRect(0, 0, 32000, 2)),
            QRect(0, 0, 32000, 2)) << false << QSize(8192, 1);
    }

    void drawsBigFramesSmaller()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, enhanced);
        QFETCH(QSize, size);
        QString error;
        const QImage image = played(file, enhanced, &error);
        QVERIFY2(!image.isNull(), qPrintable(error));
        QCOMPARE(image.size(), size);
        // Red a quarter of the way across and blue three quarters across, on the middle row. A
        // blue bottom-right pixel shows that the last row and column are covered.
        const int y = size.height() / 2;
        QCOMPARE(image.pixelColor(size.width() / 4, y), kRed);
        QCOMPARE(image.pixelColor(size.width() * 3 / 4, y), kBlue);
        QCOMPARE(image.pixelColor(size.width() - 1, size.height() - 1), kBlue);
    }

    // A font's width is the average character width the file wants, against
    // the width the named face states for itself: Arial's 904/2048 of the em
    // draws Liberation Sans, whose advances are Arial's, at its own width.
    // Faces without a stated figure are measured (the lower-case letters
    // weighted as TrueType faces of Windows weigh them). At 64 pixels:
    void fontWidthIsTheNamedFacesAverage_data()
    {
        QTest::addColumn<bool>("enhanced");
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("stretch");
        // Arial: 28.25 pixels; Times New Roman: 25.66; Courier New: 38.41.
        QTest::newRow("Arial at its own width") << true << "Arial" << 400 << 28 << 28 / 28.25;
        // Each stretch is the width field divided by the face's stated average at 64 pixels: 57 /
        // 28.25 is about 2.02.
        QTest::newRow("Arial at twice its width") << true << "Arial" << 400 << 57 << 57 / 28.25;
        QTest::newRow("Times New Roman at its own width")
            << true << "Times New Roman" << 400 << 26 << 26 / 25.66;
        QTest::newRow("Courier New at half its width")
            << true << "Courier New" << 400 << 19 << 19 / 38.41;
        QTest::newRow("wmf Arial at its own width") << false << "Arial" << 400 << 28 << 28 / 28.25;
        // Measured: Liberation Sans Bold 30.63 pixels, DejaVu Sans 32.45.
        QTest::newRow("bold Arial, measured") << true << "Arial" << 700 << 31 << 31 / 30.63;
        // Faces measured rather than stated use the measured average as the divisor the same way.
        QTest::newRow("DejaVu Sans, measured") << true << "DejaVu Sans" << 400 << 32 << 32 / 32.45;
    }

    void fontWidthIsTheNamedFacesAverage()
    {
        QFETCH(bool, enhanced);
        QFETCH(QString, face);
        QFETCH(int, weight);
        QFETCH(int, width);
        QFETCH(qreal, stretch);
        const QString text = QStringLiteral("Fiche numéro douze");
        // fontWidth 0 keeps the face's own width. The second call asks for the row's width, and
        // the ratio of the two ink spans is compared with stretch.
        const auto draw = [&](int fontWidth) {
            const QSize size(1200, 96);
            QString error;
            if (enhanced) {
                EmfBuilder e(size);
                e.font(1, -64, weight, false, false, face, 0, fontWidth).select(1);
                e.value(EmfBuilder::SetBkMode, kTransparent).textW(QPoint(4, 4), text);
                return played(e.bytes(), true, &error);
            }
            WmfBuilder w(QRect(QPoint(0, 0), size));
            // toLatin1 gives é as 0xE9, the same byte as in Windows-1252, so this record's text
            // matches the enhanced one's.
            w.font(-64, weight, false, false, face.toLatin1(), fontWidth);
            w.value(WmfBuilder::SelectObject, 0).value(WmfBuilder::SetBkMode, kTransparent);
            w.textOut(QPoint(4, 4), text.toLatin1());
            return played(w.bytes(), false, &error);
        };
        // The first and one-past-last ink columns of the unstretched text, then of the stretched
        // text.
        const auto [left, right] = inkColumns(draw(0));
        const auto [stretchedLeft, stretchedRight] = inkColumns(draw(width));
        QVERIFY(right > left && stretchedRight > stretchedLeft);
        // Spans of 500 and 1000 pixels, for example, give 2.0.
        const qreal drawn = qreal(stretchedRight - stretchedLeft) / (right - left);
        // The drawn ratio must be within 3% of the expected one.
        QVERIFY2(qAbs(drawn - stretch) < 0.03 * stretch,
            qPrintable(QStringLiteral("drawn %1 wide, expected %2").arg(drawn).arg(stretch)));
    }

    // Files asking for too much work stop before doing it.
    void refusesTooMuchWork()
    {
        {
            EmfBuilder e(QSize(24, 24));
            // kMaxRecords stored records, plus the header and the end record; the player is
            // expected to stop with tooComplex().
            for (qint64 i = 0; i < PictureLimits::kMaxRecords; ++i)
                e.value(EmfBuilder::SetBkMode, kTransparent);
            EmfPlayer player;
            QVERIFY(!player.play(e.bytes()));
            QCOMPARE(player.errorString(), PictureLimits::tooComplex());
        }
        {
            // A million-point zigzag across a 2048-pixel picture.
            QList<QPoint> zigzag;
            for (int i = 0; i < PictureLimits::kMaxPoints; ++i)
                zigzag.append(QPoint(i % 2048, (i % 2) * 2047));
            EmfBuilder e(QSize(2048, 2048));
            e.poly16(EmfBuilder::Polyline16, zigzag);
            EmfPlayer player;
            QVERIFY(!player.play(e.bytes()));
            QCOMPARE(player.errorString(), PictureLimits::tooComplex());
        }
        {
            // 300 fills of a whole 2048 x 2048 picture.
            WmfBuilder w(QRect(0, 0, 2048, 2048));
            // 300 rectangles the size of the picture, 300 × 4 194 304 = 1 258 291 200 pixels of
            // fill.
            for (int i = 0; i < 300; ++i)
                w.box(WmfBuilder::Rectangle, QRect(0, 0, 2048, 2048));
            WmfPlayer player;
            QVERIFY(!player.play(w.bytes()));
            QCOMPARE(player.errorString(), PictureLimits::tooComplex());
        }
        // The work is that of the picture drawn: a frame of 30 000 x 30 000
        // pixels drawn at 2048 x 2048 takes 200 fills, not 300.
        for (const int fills : { 200, 300 }) {
            // The 30000 box is drawn into 2048 × 2048, so each fill costs the same as in the 2048
            // box above. The expected outcomes put the limit between 200 and 300 such fills.
            WmfBuilder w(QRect(0, 0, 30000, 30000));
            for (int i = 0; i < fills; ++i)
                w.box(WmfBuilder::Rectangle, QRect(0, 0, 30000, 30000));
            WmfPlayer player;
            // The 200-fill file plays; the 300-fill one is refused.
            QCOMPARE(player.play(w.bytes()), fills == 200);
            if (fills == 300)
                QCOMPARE(player.errorString(), PictureLimits::tooComplex());
        }
    }

    // Extreme values are drawn or skipped, never trusted.
    void survivesHostileValues()
    {
        EmfBuilder e(QSize(48, 48));
        // A pen two billion pixels wide, then an object at index 0x7FFFFFFF, then a select of an
        // index never created.
        e.pen(1, kSolid, 2000000000, kRed).select(1);
        e.pen(0x7FFFFFFF, kSolid, 1, kRed).select(0x7FFFFFFF).select(0x80000063);
        // Left plus width is 100 000 000, inside the 32-bit range, while the left and top edges
        // lie near the range's lower end.
        e.box(EmfBuilder::Rectangle, QRect(-2000000000, -2000000000, 2100000000, 2100000000));
        // A height of -2 000 000 000 and a 32-unit face with no terminating zero.
        e.font(2, -2000000000, 400, false, false, QString(32, QChar('A'))).select(2);
        // 8292 characters starting at x = 2^30, each with an advance of 1.
        e.text(QPoint(1 << 30, 5), QByteArray(8192 + 100, 'x'), QList<int>(8192 + 100, 1));
        // Mode 8 with a 1 × 1 window on the largest 32-bit viewport.
        e.value(EmfBuilder::SetMapMode, 8).pair(EmfBuilder::SetWindowExtEx, 1, 1);
        e.pair(EmfBuilder::SetViewportExtEx, 0x7FFFFFFF, 0x7FFFFFFF);
        // The start and end points coincide inside the box.
        e.arc(EmfBuilder::Pie, QRect(0, 0, 5, 5), QPoint(2, 2), QPoint(2, 2));
        e.box(EmfBuilder::Ellipse, QRect(0, 0, 5, 5));
        // A zero window extent, then mode number 99, which matches none of the modes the tests
        // use.
        e.pair(EmfBuilder::SetWindowExtEx, 0, 0).value(EmfBuilder::SetMapMode, 99);
        // 3000 saved states, then restores by -2^31 and by 5000.
        for (int i = 0; i < 3000; ++i)
            e.record(EmfBuilder::SaveDC);
        e.value(EmfBuilder::RestoreDC, qint32(0x80000000)).value(EmfBuilder::RestoreDC, 5000);
        // An exclusion reaching from -2 000 000 000 to 100 000 000 across.
        e.box(EmfBuilder::ExcludeClipRect, QRect(-2000000000, 0, 2100000000, 10));
        e.record(EmfBuilder::BeginPath).box(EmfBuilder::Ellipse, QRect(0, 0, 40, 40));
        // A path of one ellipse, filled with zero bounds.
        e.record(EmfBuilder::EndPath).record(EmfBuilder::FillPath, QByteArray(16, '\0'));
        e.record(EmfBuilder::Comment, EmfBuilder::fields({ 4, 0 }));
        // An unlisted type 200 with 40 bytes of 0xFF.
        e.record(200, QByteArray(40, '\xFF'));

        // Glyph numbers beyond the face's, none left to draw; advances far
        // out and back; more characters than are drawn; the widest font.
        EmfBuilder text(QSize(48, 48));
        text.font(1, -12, 400, false, false, QStringLiteral("DejaVu Sans"), 0, 5).select(1);
        // The two advances add up to -3 873 892 072, below the 32-bit range.
        text.glyphs(QPoint(30, 16), { 35980, 35980 }, { -1936946036, -1936946036 });
        // No advances, with the numbers 0xFFFF and 0xFFFE among them.
        text.glyphs(QPoint(0, 0), { 0xFFFF, 0xFFFE, 1, 0xFFFF });
        text.glyphs(QPoint(0, 0), { 1, 2, 3 }, { 2000000000, -2000000000, 5 });
        text.text(QPoint(0, 0), "abc", { 2000000000, -2000000000, 5 });
        // 9000 codes of 0xFFFF, two bytes each.
        text.smallText(QPoint(0, 0), QByteArray(2 * 9000, '\xFF'), 9000, kGlyphIndexes | kNoRect);
        // A font width of the largest 32-bit value.
        text.font(2, -12, 400, false, false, QStringLiteral("DejaVu Sans"), 0, 0x7FFFFFFF);
        // 9000 one-byte codes drawn in that widest font.
        text.select(2).smallText(QPoint(0, 0), QByteArray(9000, 'x'), 9000, kSmallChars | kNoRect);
        EmfPlayer texts;
        // Each of these files is expected to play, not to be refused.
        QVERIFY2(texts.play(text.bytes()), qPrintable(texts.errorString()));
        // Found by fuzzing: glyph numbers all beyond the face's, in a huge
        // font; Qt read the first glyph of the empty run left to draw.
        QFile found(TestSupport::dataPath(QStringLiteral("pictures/glyphs-beyond-face.emf")));
        // A file kept with the test data.
        QVERIFY(found.open(QIODevice::ReadOnly));
        EmfPlayer beyond;
        QVERIFY2(beyond.play(found.readAll()), qPrintable(beyond.errorString()));
        EmfPlayer emf;
        QVERIFY2(emf.play(e.bytes()), qPrintable(emf.errorString()));

        // A box of 65535 units at 65535 units per inch is one inch, so 96 pixels, as the final
        // check expects.
        WmfBuilder w(QRect(-32768, -32768, 65535, 65535), 65535);
        // A zero window extent, then replaced by 1 × 1.
        w.point(WmfBuilder::SetWindowExt, 0, 0).point(WmfBuilder::SetWindowExt, 1, 1);
        w.pen(kSolid, 32767, kRed).value(WmfBuilder::SelectObject, 0);
        // Slot 7 holds no object, and slot 65535 is deleted without ever having been created.
        w.value(WmfBuilder::SelectObject, 7).value(WmfBuilder::DeleteObject, 65535);
        w.box(WmfBuilder::Ellipse, QRect(-32768, -32768, 65535, 65535));
        // The smallest 16-bit height, weight 1000, and a 31-byte face followed by its terminating
        // zero.
        w.font(-32768, 1000, true, true, QByteArray(31, 'F')).value(WmfBuilder::SelectObject, 1);
        w.textOut(QPoint(0, 0), "\x80\x81\x8D\xFF");
        // The most negative 16-bit restore count.
        w.value(WmfBuilder::RestoreDC, -32768);
        // An unlisted function, 0x0999, with 20 bytes of 0xFF.
        w.record(0x0999, QByteArray(20, '\xFF'));
        WmfPlayer wmf;
        QVERIFY2(wmf.play(w.bytes()), qPrintable(wmf.errorString()));
        QCOMPARE(wmf.image().size(), QSize(96, 96));
    }

    // Every byte of each sample set in turn to values that upset sizes and
    // counts: each file is drawn or refused with a message, never more.
    void survivesEveryByteChanged()
    {
        const QByteArray emf = sampleEmf().bytes();
        const QByteArray wmf = sampleWmf().bytes();
        // Five values per byte, each applied to a fresh copy of the file, so every run sees
        // exactly one change.
        for (const char value : { '\x00', '\x01', '\x7F', '\x80', '\xFF' }) {
            for (qsizetype i = 0; i < emf.size(); ++i) {
                QByteArray file = emf;
                file[i] = value;
                EmfPlayer player;
                // Play must succeed exactly when errorString() is empty: a failed play must give a
                // message and a successful one none.
                QVERIFY(player.play(file) != !player.errorString().isEmpty());
            }
            for (qsizetype i = 0; i < wmf.size(); ++i) {
                QByteArray file = wmf;
                file[i] = value;
                WmfPlayer player;
                QVERIFY(player.play(file) != !player.errorString().isEmpty());
            }
        }
    }

    void loadsThroughThePictureLoader_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        // The sample pictures are 120 × 72, with blue at (30, 25) and nothing at (0, 0), as
        // checked after loading.
        QTest::newRow("emf") << "dessin.emf" << sampleEmf().bytes();
        // An upper-case name and extension.
        QTest::newRow("wmf in capitals") << "PLAN.WMF" << sampleWmf().bytes();
    }

    void loadsThroughThePictureLoader()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        TestSupport::TempCurrentDir dir;

        QFile out(dir.file(name));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        QImage image;
        // tryLoad is given the bare name the file was written under in dir.
        QVERIFY(PictureLoader::tryLoad(name, &image));
        QCOMPARE(image.size(), QSize(120, 72));
        QCOMPARE(image.pixelColor(30, 25), kBlue);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);

        QVERIFY(out.open(QIODevice::WriteOnly));
        // Dropping the last six bytes removes the old format's whole three-word end record, or
        // part of the enhanced format's 20-byte one.
        out.write(file.left(file.size() - 6));
        out.close();
        QImage none;
        QString error;
        QVERIFY(!PictureLoader::tryLoad(name, &none, &error));
        // The expected message depends only on the extension.
        QCOMPARE(error,
            name.endsWith(QStringLiteral(".emf")) ? EmfPlayer::invalidMessage()
                                                  : WmfPlayer::invalidMessage());
        QVERIFY(!PictureLoader::tryLoad(QStringLiteral("absent.emf"), &none, &error));
        // The expected message for a file that cannot be opened.
        QCOMPARE(error, QStringLiteral("Impossible d'ouvrir le fichier absent.emf"));
    }
};

QTEST_MAIN(TestMetafile)
#include "tst_metafile.moc"
