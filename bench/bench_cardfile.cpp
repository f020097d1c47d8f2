// A full card file: 16 383 records of 32 fields, about 30 characters a value
// (about 19 MB). Opening it (both files read into a card file) beside a plain
// read of the same bytes with a memchr line count; saving it (the record file
// alone, as after editing records, and with the mask file) beside a plain
// write of the same bytes; opening it through the card window, up to record 1
// shown. Goals: open at most 4 times its floor, save at most 3 times its
// floor, the store's heap at most twice the file's size.
//
// The files lie in a temporary folder of TMPDIR (the disk unless TMPDIR says
// otherwise). Saves sync the file to disk before replacing the old one, so a
// second write floor syncs too.
#include "cardfile/CardFile.h"
#include "cardfile/CellArena.h"
#include "cardfile/RecordStore.h"
#include "cardwindow/TFiche.h"
#include "formats/CardFileIO.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <malloc.h>
#include <unistd.h>

namespace {

const int kFields = 32;

// The card file on disk, made once.
struct FullCardFile
{
    QTemporaryDir dir;
    QString records = dir.filePath(QStringLiteral("full.gwf"));
    QString mask = dir.filePath(QStringLiteral("full.ecr"));
    QByteArray bytes;

    FullCardFile()
    {
        QByteArray maskBytes;
        QByteArray widths;
        char line[64];
        // Six fields to a row on the card page.
        for (int c = 1; c <= kFields; ++c) {
            maskBytes += QByteArray(line,
                std::snprintf(line, sizeof line, "TEdit %04X%04X064Champ%d\r\n",
                    8 + 130 * ((c - 1) % 6), 40 + 30 * ((c - 1) / 6), c));
            widths += "07C";
        }
        bytes.reserve(20 << 20);
        bytes += widths + "\r\n";
        for (int c = 1; c <= kFields; ++c)
            bytes
                += QByteArray(line, std::snprintf(line, sizeof line, "0000%02XChamp%d\r\n", c, c));
        for (int r = 1; r <= RecordStore::MaxRecords; ++r) {
            for (int c = 1; c <= kFields; ++c) {
                bytes += QByteArray(line,
                    std::snprintf(line, sizeof line, "%04X%02XDupont-Durand %05d rue %02d Pau\r\n",
                        r, c, r, c));
            }
        }
        write(records, bytes);
        write(mask, maskBytes);
    }

    static void write(const QString &path, const QByteArray &data)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            qFatal("cannot write %s", qPrintable(path));
    }
};

const FullCardFile &full()
{
    static const FullCardFile file;
    return file;
}

void BM_OpenFloor_ReadAndCountLines(benchmark::State &state)
{
    const FullCardFile &f = full();
    qsizetype lines = 0;
    for (auto _ : state) {
        QFile file(f.records);
        file.open(QIODevice::ReadOnly);
        QByteArray bytes(file.size(), Qt::Uninitialized);
        file.read(bytes.data(), bytes.size());
        lines = 0;
        const char *p = bytes.constData();
        const char *end = p + bytes.size();
        while ((p = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p))))) {
            ++lines;
            ++p;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_OpenFloor_ReadAndCountLines)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both files read into a card file of its own, then the card file dropped,
// as an open replaces the one held before.
void BM_Open(benchmark::State &state)
{
    const FullCardFile &f = full();
    for (auto _ : state) {
        auto card = std::make_unique<CardFile>();
        QString message;
        if (CardFileIO::load(f.records, card.get(), &message) != CardFileIO::LoadResult::Loaded)
            state.SkipWithError(qPrintable(message));
        card.reset();
    }
    // The heap the open card file holds, measured once outside the timing:
    // by the allocator (small blocks in the arena, large ones mapped) and by
    // the store's own count.
    const struct mallinfo2 start = mallinfo2();
    auto card = std::make_unique<CardFile>();
    QString message;
    CardFileIO::load(f.records, card.get(), &message);
    const struct mallinfo2 end = mallinfo2();
    const double heap = double((end.uordblks + end.hblkhd) - (start.uordblks + start.hblkhd));
    state.counters["heap/file"] = heap / double(f.bytes.size());
    state.counters["heapBytes/file"]
        = double(card->StringGrid1.heapBytes()) / double(f.bytes.size());
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same open with the cells' block backed at once (MAP_POPULATE)
// instead of page by page as the rows are filled.
void BM_OpenPopulated(benchmark::State &state)
{
    const FullCardFile &f = full();
    CellArena::setPopulate(true);
    for (auto _ : state) {
        auto card = std::make_unique<CardFile>();
        QString message;
        if (CardFileIO::load(f.records, card.get(), &message) != CardFileIO::LoadResult::Loaded)
            state.SkipWithError(qPrintable(message));
    }
    CellArena::setPopulate(false);
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_OpenPopulated)->Unit(benchmark::kMillisecond)->UseRealTime();

void writeFloor(benchmark::State &state, bool sync)
{
    const FullCardFile &f = full();
    const QString path = f.dir.filePath(QStringLiteral("floor.gwf"));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(f.bytes);
        file.flush();
        if (sync)
            ::fsync(file.handle());
        file.close();
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_SaveFloor_PlainWrite(benchmark::State &state)
{
    writeFloor(state, false);
}
BENCHMARK(BM_SaveFloor_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveFloor_PlainWriteAndSync(benchmark::State &state)
{
    writeFloor(state, true);
}
BENCHMARK(BM_SaveFloor_PlainWriteAndSync)->Unit(benchmark::kMillisecond)->UseRealTime();

// The record file written beside the old one, then put in its place; with
// `withMask`, the mask file too, as the first save under a new name does.
void save(benchmark::State &state, bool withMask)
{
    const FullCardFile &f = full();
    CardFile card;
    QString message;
    CardFileIO::load(f.records, &card, &message);
    card.NbChamps = kFields;
    card.StringGrid1.setColCount(kFields + 1);
    card.NomFichier = f.dir.filePath(QStringLiteral("saved.gwf"));
    card.MasqueModifie = withMask;
    for (auto _ : state) {
        if (!CardFileIO::save(card, &message))
            state.SkipWithError(qPrintable(message));
    }
    QFile saved(card.NomFichier);
    saved.open(QIODevice::ReadOnly);
    if (saved.readAll() != f.bytes)
        state.SkipWithError("the saved file differs from the one read");
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_Save(benchmark::State &state)
{
    save(state, false);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveWithMask(benchmark::State &state)
{
    save(state, true);
}
BENCHMARK(BM_SaveWithMask)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Ouvrir..." as the user sees it: the card window replaces its card file
// and shows record 1 in its 32 fields.
void BM_OpenThroughTheWindow(benchmark::State &state)
{
    const FullCardFile &f = full();
    TFiche fiche;
    fiche.resize(1024, 768);
    fiche.show();
    for (auto _ : state) {
        fiche.Charge(f.records);
        QApplication::processEvents();
    }
    auto *first = qobject_cast<QLineEdit *>(fiche.champs().value(0));
    if (!first || first->text() != QStringLiteral("Dupont-Durand 00001 rue 01 Pau"))
        state.SkipWithError("record 1 is not shown");
}
BENCHMARK(BM_OpenThroughTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
