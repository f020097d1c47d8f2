// A 400 x 300 metafile of 500 records (pens, brushes, a font, rectangles,
// ellipses, polygons, lines, round rectangles, pies and text) drawn by our
// players, beside Qt decoding a 24-bit BMP of the same 400 x 300 pixels.
#include "pictures/EmfPlayer.h"
#include "pictures/WmfPlayer.h"

#include "pictures/EmfBuilder.h"
#include "pictures/WmfBuilder.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// One size serves the bitmap and both metafiles, so the BMP decode is a floor for the same pixel
// count the players fill.
const QSize kSize(400, 300);
// The loops below stop once recordStarts() reaches this count, so the records already written
// before the loop count toward it and fewer than 500 are drawing records.
const int kRecords = 500; // the header and the end record included
// Pen i takes kColours[i] and brush i takes kColours[3 - i], so no pen draws over a brush of the
// same colour.
const QColor kColours[] = { Qt::red, Qt::darkGreen, Qt::blue, Qt::darkYellow };

// Builds a 400 x 300 gradient and returns its BMP file bytes, which BM_BmpDecodeFloor decodes on
// every iteration.
QByteArray bitmapFile()
{
    QImage image(kSize, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return buffer.data();
}

// The drawing records, the same for both kinds: shape i of a cycle of eight.
QPoint at(int i)
{
    // The moduli keep each shape inside the picture: x stays below 340 and y below 250, so a 50 x
    // 45 shape ends by 390 x 295. For example, i = 10 gives (370 % 340, 230) = (30, 230).
    return QPoint((i * 37) % 340, (i * 23) % 250);
}

// The face and width parameters exist so that BM_EmfPlayFontWidth can vary the font; the defaults
// are what BM_EmfPlay uses.
QByteArray enhanced(const QString &face = QStringLiteral("DejaVu Sans"), int fontWidth = 0)
{
    EmfBuilder e(kSize);
    e.font(9, -14, 400, false, false, face, 0, fontWidth);
    // The object indexes are set here: pens take 1 to 4, brushes take 5 to 8, and the font above
    // takes 9.
    for (int i = 0; i < 4; ++i)
        e.pen(1 + i, 0, 1 + i, kColours[i]).brush(5 + i, 0, kColours[3 - i]);
    // Selects object 9, the font, before any text is drawn.
    e.select(9).value(EmfBuilder::SetBkMode, 1);
    // The loop ends on the record count, not on i, because each case adds records of its own.
    for (int i = 0; e.recordStarts().size() < kRecords; ++i) {
        const QPoint p = at(i);
        switch (i % 8) {
        case 0:
            // Pens and brushes take turns every eight shapes, and each cycles through its four
            // objects. For example, i = 8 selects pen 1, i = 16 selects brush 6, and i = 24
            // selects pen 2.
            e.select(i / 8 % 2 ? 1 + i / 16 % 4 : 5 + i / 16 % 4);
            break;
        case 1:
            e.box(EmfBuilder::Rectangle, QRect(p, QSize(50, 40)));
            break;
        case 2:
            e.box(EmfBuilder::Ellipse, QRect(p, QSize(45, 35)));
            break;
        case 3:
            e.poly16(EmfBuilder::Polygon16,
                { p, p + QPoint(30, 5), p + QPoint(50, 30), p + QPoint(25, 45), p + QPoint(5, 30),
                    p + QPoint(10, 10) });
            break;
        case 4:
            e.poly16(EmfBuilder::Polyline16,
                { p, p + QPoint(10, 20), p + QPoint(20, 0), p + QPoint(30, 20), p + QPoint(40, 0),
                    p + QPoint(50, 20) });
            break;
        case 5:
            e.roundRect(QRect(p, QSize(40, 30)), QSize(10, 10));
            break;
        case 6:
            e.arc(EmfBuilder::Pie, QRect(p, QSize(40, 40)), p + QPoint(40, 20), p + QPoint(20, 0));
            break;
        default:
            e.text(p, "Fiche n\xB0 12 \xE9t\xE9");
            break;
        }
    }
    return e.bytes();
}

QByteArray old()
{
    WmfBuilder w(QRect(QPoint(0, 0), kSize));
    w.font(-14, 400, false, false, "DejaVu Sans");
    for (int i = 0; i < 4; ++i)
        w.pen(0, 1 + i, kColours[i]).brush(0, kColours[3 - i]);
    // Selects object 0, the font, which was created first here. The pens and brushes follow it in
    // pairs.
    w.value(WmfBuilder::SelectObject, 0).value(WmfBuilder::SetBkMode, 1);
    for (int i = 0; w.recordStarts().size() < kRecords; ++i) {
        const QPoint p = at(i);
        switch (i % 8) {
        case 0:
            // Odd indexes select pens and even indexes select brushes, in the creation order
            // above. For example, i = 24 gives 1 + 2 * 1 = 3, the second pen.
            w.value(WmfBuilder::SelectObject, (i / 8 % 2 ? 1 : 2) + 2 * (i / 16 % 4));
            break;
        case 1:
            w.box(WmfBuilder::Rectangle, QRect(p, QSize(50, 40)));
            break;
        case 2:
            w.box(WmfBuilder::Ellipse, QRect(p, QSize(45, 35)));
            break;
        case 3:
            w.poly(WmfBuilder::Polygon,
                { p, p + QPoint(30, 5), p + QPoint(50, 30), p + QPoint(25, 45), p + QPoint(5, 30),
                    p + QPoint(10, 10) });
            break;
        case 4:
            w.poly(WmfBuilder::Polyline,
                { p, p + QPoint(10, 20), p + QPoint(20, 0), p + QPoint(30, 20), p + QPoint(40, 0),
                    p + QPoint(50, 20) });
            break;
        case 5:
            w.roundRect(QRect(p, QSize(40, 30)), QSize(10, 10));
            break;
        case 6:
            w.arc(WmfBuilder::Pie, QRect(p, QSize(40, 40)), p + QPoint(40, 20), p + QPoint(20, 0));
            break;
        default:
            w.textOut(p, "Fiche n\xB0 12 \xE9t\xE9");
            break;
        }
    }
    return w.bytes();
}

void BM_BmpDecodeFloor(benchmark::State &state)
{
    // The file is built once, outside the loop, so only the decode is timed.
    const QByteArray file = bitmapFile();
    for (auto _ : state) {
        const QImage image = QImage::fromData(file, "BMP");
        // Touching the pixels keeps the decode from being optimised away.
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BmpDecodeFloor)->Unit(benchmark::kMicrosecond);

void BM_EmfPlay(benchmark::State &state)
{
    const QByteArray file = enhanced();
    for (auto _ : state) {
        // A new player on each iteration means every play starts from a fresh state.
        EmfPlayer player;
        // A refused file marks the run as failed, so its time is not taken as a result.
        if (!player.play(file))
            state.SkipWithError("the metafile was refused");
        benchmark::DoNotOptimize(player.image().constBits());
    }
}
BENCHMARK(BM_EmfPlay)->Unit(benchmark::kMicrosecond);

// The same with a font of a given character width, as most real files have:
// Arial's is stated in a table, DejaVu Sans's measured once a picture.
void BM_EmfPlayFontWidth(benchmark::State &state)
{
    // Argument 1 uses Arial at width 6, and argument 0 uses DejaVu Sans at width 7.
    const QByteArray file = state.range(0) ? enhanced(QStringLiteral("Arial"), 6)
                                           : enhanced(QStringLiteral("DejaVu Sans"), 7);
    for (auto _ : state) {
        EmfPlayer player;
        if (!player.play(file))
            state.SkipWithError("the metafile was refused");
        benchmark::DoNotOptimize(player.image().constBits());
    }
}
BENCHMARK(BM_EmfPlayFontWidth)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_WmfPlay(benchmark::State &state)
{
    const QByteArray file = old();
    for (auto _ : state) {
        WmfPlayer player;
        if (!player.play(file))
            state.SkipWithError("the metafile was refused");
        benchmark::DoNotOptimize(player.image().constBits());
    }
}
BENCHMARK(BM_WmfPlay)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Text needs the font database, which needs an application; no window
    // is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Initialize removes the benchmark's own flags from argv before the benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
