// The card page of a mask of 20 000 elements: labels, lines, rectangles,
// 8 x 8 pictures, 32 text fields and an image field (2.6 MB of mask file).
// Opening it through the card window, up to the page painted; then opening
// an ordinary card file after it, which drops the 20 000 elements first.
// Floor: reading the same two files into a card file of its own, which every
// open does before the page is built.
//
// Run as it is, the program measures offscreen, where Qt's accessibility
// bridge is off. scripts/bench-accessibility.sh runs it that way, then with
// the bridge on (a private accessibility bus on an Xvfb display), with and
// without a listener of every event as a screen reader registers one.
//
// With "--open <record file>" ("--open-large" for the mask above), the
// program opens that card file through the card window, then an ordinary one
// after it, and prints the times taken.
#include "cardfile/CardFile.h"
#include "cardfile/TFiche.h"
#include "common/MessageBox.h"
#include "formats/CardFileIO.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const int kElements = 20000;

QByteArray hex(int value, int width)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(width, '0');
}

// Elements on a grid of 50 columns, 12 pixels apart, rows 6 pixels apart, so
// that they overlap as a crowded page does.
QByteArray largeMask()
{
    QByteArray mask;
    const QByteArray picture = "008008" + QByteArray("0000FF").repeated(63) + "FFFFFF";
    for (int i = 0; i < kElements; ++i) {
        const QByteArray at = hex(8 + (i % 50) * 12, 4) + hex(40 + (i / 50) * 6, 4);
        if (i < 32)
            mask += "TEdit " + at + "064Champ" + QByteArray::number(i) + "\r\n";
        else if (i == 32)
            mask += "TImage " + at + "\r\n";
        else if (i % 4 == 0)
            mask
                += "TLabel " + at + "Nom " + QByteArray::number(i) + "\t0A080000008DejaVu Sans\r\n";
        else if (i % 4 == 1)
            mask += "TShape " + at + "100100001\r\n";
        else if (i % 4 == 2)
            mask += "TShape " + at + "200100010\r\n";
        else
            mask += "TImage " + at + picture + "\r\n";
    }
    return mask;
}

struct CardFiles
{
    QTemporaryDir dir;
    QString large = dir.filePath(QStringLiteral("large.gwf"));
    QString small = dir.filePath(QStringLiteral("small.gwf"));

    CardFiles()
    {
        write(large, "064\r\n000101Dupont\r\n");
        write(CardFileIO::maskFileName(large), largeMask());
        write(small, "064\r\n000101Dupont\r\n");
        write(CardFileIO::maskFileName(small),
            "TLabel 0010002ANom\t0A080000008DejaVu Sans\r\nTEdit 00500028064Nom\r\n");
    }

    static void write(const QString &path, const QByteArray &data)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            qFatal("cannot write %s", qPrintable(path));
    }
};

const CardFiles &files()
{
    static const CardFiles f;
    return f;
}

std::unique_ptr<TFiche> shownWindow()
{
    auto fiche = std::make_unique<TFiche>();
    fiche->resize(1024, 768);
    fiche->show();
    QApplication::processEvents();
    return fiche;
}

void BM_Floor_ReadFiles(benchmark::State &state)
{
    for (auto _ : state) {
        CardFile card;
        QString message;
        CardFileIO::load(files().large, &card, &message);
        benchmark::DoNotOptimize(card.Masque.size());
    }
}
BENCHMARK(BM_Floor_ReadFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_OpenLargeMask(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto fiche = shownWindow();
        state.ResumeTiming();
        fiche->Charge(files().large);
        QApplication::processEvents();
        state.PauseTiming();
        fiche.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLargeMask)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_OpenNextAfterLargeMask(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto fiche = shownWindow();
        fiche->Charge(files().large);
        QApplication::processEvents();
        state.ResumeTiming();
        fiche->Charge(files().small);
        QApplication::processEvents();
        state.PauseTiming();
        fiche.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenNextAfterLargeMask)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int openAndReport(const QString &path)
{
    auto fiche = shownWindow();
    QElapsedTimer timer;
    timer.start();
    fiche->Charge(path);
    QApplication::processEvents();
    const qint64 open = timer.restart();
    fiche->Charge(files().small);
    QApplication::processEvents();
    const qint64 next = timer.elapsed();
    std::printf("bridge %s: opened in %lld ms, the next card file in %lld ms\n",
        QAccessible::isActive() ? "on" : "off", open, next);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageBox::setHeadless(true);
    // The bridge comes up once it has reached the accessibility bus.
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        QElapsedTimer waiting;
        waiting.start();
        while (!QAccessible::isActive() && waiting.elapsed() < 10000) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
    }
    std::printf("accessibility bridge %s\n", QAccessible::isActive() ? "on" : "off");
    if (argc == 3 && qstrcmp(argv[1], "--open") == 0)
        return openAndReport(QString::fromLocal8Bit(argv[2]));
    if (argc == 2 && qstrcmp(argv[1], "--open-large") == 0)
        return openAndReport(files().large);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
