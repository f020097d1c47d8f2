// A card file whose mask is hostile: 5 000 elements, of which labels of 255
// points with captions of 4 000 characters, shapes of 65 535 x 65 535 pixels
// and pictures at the line limit (4095 x 4095 claimed, 1 MiB of pixel data
// each, more of them than the mask may hold). Opening it through the card
// window and repainting the window, beside the floor: an ordinary mask of the
// same 5 000 elements (10-point labels of a word, small shapes, small
// pictures). Counters give the heap the open card window holds (glibc).
//
// With "--open <record file>", the program opens that card file's two files
// into a card file of its own, and prints the process's peak resident memory;
// with "--show <record file>", the same through the card window. The README's
// peak-memory figures come from them.
#include "cardfile/CardFile.h"
#include "cardfile/ElementMasque.h"
#include "cardwindow/TFiche.h"
#include "common/MessageBox.h"
#include "formats/CardFileIO.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>

namespace {

const int kElements = 5000;

QByteArray hex(int value, int width)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(width, '0');
}

QByteArray maskOf(bool hostile)
{
    QByteArray mask;
    const QByteArray bigPicture
        = "FFFFFF" + QByteArray("0000FF").repeated((ElementMasque::MaxLineData - 14) / 6);
    for (int i = 0; i < kElements; ++i) {
        const QByteArray at = hex(8 + (i % 50) * 12, 4) + hex(40 + (i / 50) * 6, 4);
        if (i < 32) {
            mask += "TEdit " + at + "064Champ" + QByteArray::number(i) + "\r\n";
        } else if (i % 3 == 0) {
            const QByteArray caption = hostile ? QByteArray(4000, 'W') : QByteArray("Nom");
            mask += "TLabel " + at + caption + (hostile ? "\tFF" : "\t0A")
                + "080000008DejaVu Sans\r\n";
        } else if (i % 3 == 1) {
            mask += QByteArray("TShape " + at + (hostile ? "2FFFFFFFF\r\n" : "200100010\r\n"));
        } else if (hostile && i % 30 == 2) {
            // 166 pictures at the limit: 48 fit in the mask's pixel budget.
            mask += "TImage " + at + bigPicture + "\r\n";
        } else {
            mask += "TImage " + at + "008008" + QByteArray("0000FF").repeated(64) + "\r\n";
        }
    }
    return mask;
}

struct CardFiles
{
    QTemporaryDir dir;
    QString ordinary = dir.filePath(QStringLiteral("ordinary.gwf"));
    QString hostile = dir.filePath(QStringLiteral("hostile.gwf"));

    CardFiles()
    {
        for (const bool h : { false, true }) {
            const QString records = h ? hostile : ordinary;
            QFile gwf(records);
            gwf.open(QIODevice::WriteOnly);
            gwf.write("064\r\n000101Dupont\r\n");
            QFile ecr(CardFileIO::maskFileName(records));
            ecr.open(QIODevice::WriteOnly);
            ecr.write(maskOf(h));
        }
    }
};

const CardFiles &files()
{
    static const CardFiles f;
    return f;
}

size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void openThroughTheWindow(benchmark::State &state, const QString &path)
{
    const size_t before = heapInUse();
    size_t held = 0;
    for (auto _ : state) {
        auto fiche = std::make_unique<TFiche>();
        fiche->resize(1024, 768);
        fiche->show();
        fiche->Charge(path);
        QApplication::processEvents();
        state.PauseTiming();
        held = heapInUse() - before;
        fiche.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = double(held) / 1e6;
}

void BM_OpenFloor_OrdinaryMask(benchmark::State &state)
{
    openThroughTheWindow(state, files().ordinary);
}
BENCHMARK(BM_OpenFloor_OrdinaryMask)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenHostileMask(benchmark::State &state)
{
    openThroughTheWindow(state, files().hostile);
}
BENCHMARK(BM_OpenHostileMask)->Unit(benchmark::kMillisecond)->Iterations(3);

// The window stays responsive: a full painting of the open card window,
// into a picture so that every element is drawn, whatever the platform.
void repaint(benchmark::State &state, const QString &path)
{
    TFiche fiche;
    fiche.resize(1024, 768);
    fiche.show();
    fiche.Charge(path);
    QApplication::processEvents();
    for (auto _ : state)
        benchmark::DoNotOptimize(fiche.grab());
}

void BM_RepaintFloor_OrdinaryMask(benchmark::State &state)
{
    repaint(state, files().ordinary);
}
BENCHMARK(BM_RepaintFloor_OrdinaryMask)->Unit(benchmark::kMillisecond);

void BM_RepaintHostileMask(benchmark::State &state)
{
    repaint(state, files().hostile);
}
BENCHMARK(BM_RepaintHostileMask)->Unit(benchmark::kMillisecond);

long peakKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int openAndReport(const QString &path)
{
    CardFile card;
    QString message;
    const CardFileIO::LoadResult result = CardFileIO::load(path, &card, &message);
    std::printf("result %d, %lld mask lines, peak resident memory %ld KiB\n%s\n", int(result),
        qint64(card.Masque.size()), peakKiB(), qPrintable(message));
    return 0;
}

// The same through the card window, shown, its controls built.
int showAndReport(const QString &path)
{
    const long before = peakKiB();
    TFiche fiche;
    fiche.resize(1024, 768);
    fiche.show();
    QApplication::processEvents();
    const long shown = peakKiB();
    fiche.Charge(path);
    QApplication::processEvents();
    std::printf("%lld elements, peak resident memory %ld KiB (%ld KiB before the window, "
                "%ld KiB with the empty window)\n",
        qint64(fiche.champs().size() + fiche.decors().size()), peakKiB(), before, shown);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--open") == 0)
        return openAndReport(QString::fromLocal8Bit(argv[2]));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    QApplication app(argc, argv);
    // The message about pictures left out is recorded, not shown.
    MessageBox::setHeadless(true);
    if (argc == 3 && qstrcmp(argv[1], "--show") == 0)
        return showAndReport(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
