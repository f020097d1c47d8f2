// Export and import of 16 383 records of 32 values (about 5.8 MB of text),
// each beside its floors: the export beside a plain write of the same bytes
// and beside reading every cell of the store in place; the import beside a
// memchr count of the same lines and beside cutting every value into a byte
// array of its own. The import from a file
// also runs beside Debian's sqlite3 shell importing the same semicolon text
// into an in-memory table (and beside that shell doing nothing, its start-up).
#include "cardfile/RecordStore.h"
#include "formats/TextExport.h"
#include "formats/TextImport.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <malloc.h>
#include <sys/resource.h>

namespace {

const int kRecords = RecordStore::MaxRecords;
const int kFields = 32;

// Values of 4 to 15 characters, some with accented letters.
const RecordStore &records()
{
    static const RecordStore store = [] {
        RecordStore s;
        quint32 seed = 12345;
        for (int r = 1; r <= kRecords; ++r) {
            for (int c = 1; c <= kFields; ++c) {
                seed = seed * 1103515245u + 12345u;
                QByteArray value = (seed >> 20) % 5 == 0 ? "D\xE9sir\xE9" : "Valeur";
                value += QByteArray::number(seed % 100000000 >> ((seed >> 8) % 24));
                s.setCell(c, r, value);
            }
        }
        return s;
    }();
    return store;
}

const QByteArray &text()
{
    static const QByteArray bytes = [] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QString error;
        TextExport::write(&buffer, records(), kRecords, kFields, ';', &error);
        return buffer.data();
    }();
    return bytes;
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString textFile()
{
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("fiches.csv"));
        QFile file(p);
        file.open(QIODevice::WriteOnly);
        file.write(text());
        return p;
    }();
    return path;
}

void BM_ExportFloorMemory(benchmark::State &state)
{
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        buffer.write(text());
        benchmark::DoNotOptimize(buffer.data().data());
    }
    state.SetBytesProcessed(state.iterations() * text().size());
}
BENCHMARK(BM_ExportFloorMemory)->Unit(benchmark::kMillisecond);

void exportToMemory(benchmark::State &state, const RecordStore &store)
{
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QString error;
        TextExport::write(&buffer, store, kRecords, kFields, ';', &error);
        benchmark::DoNotOptimize(buffer.data().data());
    }
    state.SetBytesProcessed(state.iterations() * text().size());
}

void BM_ExportMemory(benchmark::State &state)
{
    exportToMemory(state, records());
}
BENCHMARK(BM_ExportMemory)->Unit(benchmark::kMillisecond);

// A second floor: every cell looked at in place, its length summed, nothing
// written; the export cannot take less.
void BM_ExportFloorStoreReads(benchmark::State &state)
{
    const RecordStore &store = records();
    for (auto _ : state) {
        qsizetype n = 0;
        for (int r = 1; r <= kRecords; ++r) {
            for (int c = 1; c <= kFields; ++c)
                n += store.cellView(c, r).size();
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * text().size());
}
BENCHMARK(BM_ExportFloorStoreReads)->Unit(benchmark::kMillisecond);

// The same records as an import or an open leaves them: cells pointing into
// one block, rows made at their size.
const RecordStore &importedRecords()
{
    static const RecordStore store = [] {
        RecordStore s;
        QBuffer buffer;
        buffer.setData(text());
        buffer.open(QIODevice::ReadOnly);
        TextImport import(';');
        import.load(&buffer);
        import.appendTo(s, 1, kFields);
        return s;
    }();
    return store;
}

void BM_ExportImportedMemory(benchmark::State &state)
{
    exportToMemory(state, importedRecords());
}
BENCHMARK(BM_ExportImportedMemory)->Unit(benchmark::kMillisecond);

// The same bytes saved the way the export saves: QSaveFile, then commit.
void BM_ExportFloorFile(benchmark::State &state)
{
    const QString path = folder().filePath(QStringLiteral("floor.csv"));
    for (auto _ : state) {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text());
        if (!file.commit())
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * text().size());
}
BENCHMARK(BM_ExportFloorFile)->Unit(benchmark::kMillisecond);

void BM_ExportFile(benchmark::State &state)
{
    const QString path = folder().filePath(QStringLiteral("export.csv"));
    for (auto _ : state) {
        QString error;
        if (!TextExport::writeFile(path, records(), kRecords, kFields, ';', &error))
            state.SkipWithError("export failed");
    }
    state.SetBytesProcessed(state.iterations() * text().size());
}
BENCHMARK(BM_ExportFile)->Unit(benchmark::kMillisecond);

void BM_ImportFloorLineCount(benchmark::State &state)
{
    const QByteArray &bytes = text();
    for (auto _ : state) {
        const char *p = bytes.constData();
        const char *end = p + bytes.size();
        qsizetype lines = 0;
        while (const void *cr = std::memchr(p, '\r', size_t(end - p))) {
            ++lines;
            p = static_cast<const char *>(cr) + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * text().size());
}
BENCHMARK(BM_ImportFloorLineCount)->Unit(benchmark::kMillisecond);

// A second floor: every value cut out into a byte array of its own, as a
// store of separate cells needs, and nothing else.
void BM_ImportFloorValues(benchmark::State &state)
{
    const QByteArray &bytes = text();
    std::vector<QByteArray> values(size_t(kRecords) * kFields);
    for (auto _ : state) {
        const char *p = bytes.constData();
        const char *end = p + bytes.size();
        size_t n = 0;
        while (p < end) {
            const char *stop = p;
            while (stop < end && *stop != ';' && *stop != '\r')
                ++stop;
            values[n++ % values.size()] = QByteArray(p, stop - p);
            p = stop + (stop < end && *stop == '\r' ? 2 : 1);
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetBytesProcessed(state.iterations() * text().size());
}
BENCHMARK(BM_ImportFloorValues)->Unit(benchmark::kMillisecond);

// Warm: the same lines imported again over the same rows, so each value
// takes the memory its predecessor gave back.
void BM_ImportMemory(benchmark::State &state)
{
    const QByteArray &bytes = text();
    RecordStore store;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        TextImport import(';');
        import.load(&buffer);
        if (import.appendTo(store, 1, kFields) != kRecords)
            state.SkipWithError("import failed");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ImportMemory)->Unit(benchmark::kMillisecond);

// Cold, as the first import of a run: an empty store, and every free page
// given back to the system first, so the records' memory is taken afresh.
void BM_ImportFile(benchmark::State &state)
{
    const QString path = textFile();
    RecordStore store;
    for (auto _ : state) {
        state.PauseTiming();
        store = RecordStore();
        malloc_trim(0);
        state.ResumeTiming();
        TextImport import(';');
        if (!import.loadFile(path) || import.appendTo(store, 1, kFields) != kRecords)
            state.SkipWithError("import failed");
    }
    state.SetBytesProcessed(state.iterations() * text().size());
}
BENCHMARK(BM_ImportFile)->Unit(benchmark::kMillisecond)->UseRealTime();

double childCpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Runs the sqlite3 shell on an in-memory database with these commands. Its
// processor time, which a busy machine hardly changes, is counted as
// child_cpu_ms.
void runSqlite(benchmark::State &state, const QByteArray &commands, const QByteArray &expected)
{
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite.isEmpty()) {
        state.SkipWithError("sqlite3 is not installed");
        return;
    }
    const double before = childCpuMs();
    for (auto _ : state) {
        QProcess process;
        process.start(sqlite, { QStringLiteral(":memory:") });
        process.write(commands);
        process.closeWriteChannel();
        process.waitForFinished(-1);
        if (process.readAllStandardOutput().trimmed() != expected)
            state.SkipWithError("sqlite3 did not import every line");
    }
    state.counters["child_cpu_ms"]
        = benchmark::Counter(childCpuMs() - before, benchmark::Counter::kAvgIterations);
}

void BM_Sqlite3Startup(benchmark::State &state)
{
    runSqlite(state, "SELECT 1;\n", "1");
}
BENCHMARK(BM_Sqlite3Startup)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sqlite3Import(benchmark::State &state)
{
    QByteArray columns;
    for (int c = 1; c <= kFields; ++c)
        columns += (c > 1 ? ",c" : "c") + QByteArray::number(c);
    const QByteArray commands = "CREATE TABLE t(" + columns
        + ");\n.mode csv\n.separator ;\n.import " + QDir::toNativeSeparators(textFile()).toUtf8()
        + " t\nSELECT count(*) FROM t;\n";
    runSqlite(state, commands, QByteArray::number(kRecords));
    state.SetBytesProcessed(state.iterations() * text().size());
}
BENCHMARK(BM_Sqlite3Import)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
