// Sort, find and replace on a full store: 16 383 records of 32 fields.
//  - the sort on one field beside std::sort of the same keys as std::string
//    (goal: at most 2 times), on shuffled, sorted and reversed keys;
//  - a find that scans every record without a match beside a plain
//    case-sensitive substring scan of the same cells read from the store
//    (goal: at most 2 times), and beside the same scan of contiguous copies;
//  - a replace answered "Tout" at the first match, over every record, beside
//    a plain loop writing the replacement into every cell of the field.
#include "cardfile/RecordStore.h"
#include "operations/RecordFind.h"
#include "operations/RecordReplace.h"
#include "operations/RecordSort.h"

#include <QByteArray>
#include <QStringBuilder>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

const int kRecords = RecordStore::MaxRecords;
const int kFields = 32;
const int kKey = 5;

enum class Order { Shuffled, Sorted, Reversed };

// Words of 6 to 13 letters, capitals and small letters mixed as in names.
std::vector<QByteArray> keys(Order order)
{
    std::vector<QByteArray> words;
    words.reserve(kRecords);
    quint32 seed = 2024;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int r = 0; r < kRecords; ++r) {
        QByteArray w;
        const int length = 6 + int(next() % 8);
        w.append(char('A' + next() % 26));
        for (int i = 1; i < length; ++i)
            w.append(char('a' + next() % 26));
        words.push_back(w);
    }
    if (order != Order::Shuffled)
        std::sort(words.begin(), words.end());
    if (order == Order::Reversed)
        std::reverse(words.begin(), words.end());
    return words;
}

RecordStore fullStore(const std::vector<QByteArray> &keyColumn)
{
    RecordStore store;
    store.setColCount(kFields + 1);
    for (int r = 1; r <= kRecords; ++r) {
        store.setCell(0, r, QByteArray::number(r));
        for (int c = 1; c <= kFields; ++c)
            store.setCell(c, r,
                QByteArray("Champ ") + QByteArray::number(c) + " de " + QByteArray::number(r));
        store.setCell(kKey, r, keyColumn[size_t(r - 1)]);
    }
    return store;
}

std::vector<std::string> asStrings(const std::vector<QByteArray> &column)
{
    std::vector<std::string> out;
    out.reserve(column.size());
    for (const QByteArray &k : column)
        out.emplace_back(k.constData(), size_t(k.size()));
    return out;
}

void BM_SortFloor(benchmark::State &state)
{
    const std::vector<std::string> pristine = asStrings(keys(Order(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> work = pristine;
        state.ResumeTiming();
        std::sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
    }
}

// The same, the keys first read from the store's column into strings, as the
// sort reads them into its own key array.
void BM_SortFloorFromStore(benchmark::State &state)
{
    const RecordStore store = fullStore(keys(Order(state.range(0))));
    for (auto _ : state) {
        std::vector<std::string> work;
        work.reserve(kRecords);
        for (int r = 1; r <= kRecords; ++r) {
            const QByteArray k = store.cell(kKey, r);
            work.emplace_back(k.constData(), size_t(k.size()));
        }
        std::sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
    }
}

void BM_SortRecords(benchmark::State &state)
{
    const RecordStore pristine = fullStore(keys(Order(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        RecordStore store = pristine;
        state.ResumeTiming();
        const int count = RecordSort::trier(store, kRecords, kFields, kKey, RecordSort::Croissant);
        benchmark::DoNotOptimize(count);
        state.PauseTiming();
        store = RecordStore(); // freed outside the timing
        state.ResumeTiming();
    }
}

void orders(benchmark::internal::Benchmark *b)
{
    b->ArgName("order")
        ->Arg(int(Order::Shuffled))
        ->Arg(int(Order::Sorted))
        ->Arg(int(Order::Reversed));
    // Each run restores the store outside the timing; a fixed count keeps
    // that untimed work from stretching the run.
    b->Unit(benchmark::kMillisecond)->Iterations(40);
}

BENCHMARK(BM_SortFloor)->Apply(orders);
BENCHMARK(BM_SortFloorFromStore)->Apply(orders);
BENCHMARK(BM_SortRecords)->Apply(orders);

// Found in no record: "Champ ... de ..." and the keys have no "#".
const QByteArray kAbsent = "DE #";

// The floor: Qt's plain, case-sensitive substring test on the same cells,
// read from the store the same way.
void BM_FindFloor(benchmark::State &state)
{
    const RecordStore store = fullStore(keys(Order::Shuffled));
    for (auto _ : state) {
        int found = 0;
        for (int r = 1; r <= kRecords; ++r)
            found += store.cell(7, r).contains(kAbsent);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindFloor)->Unit(benchmark::kMicrosecond);

// A lower floor: the same cells copied once into contiguous strings, so the
// scan pays nothing for reaching them.
void BM_FindFloorContiguous(benchmark::State &state)
{
    const RecordStore store = fullStore(keys(Order::Shuffled));
    std::vector<std::string> cells;
    for (int r = 1; r <= kRecords; ++r) {
        const QByteArray c = store.cell(7, r);
        cells.emplace_back(c.constData(), size_t(c.size()));
    }
    const std::string_view needle(kAbsent.constData(), size_t(kAbsent.size()));
    for (auto _ : state) {
        int found = 0;
        for (const std::string &c : cells)
            found += std::string_view(c).find(needle) != std::string_view::npos;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindFloorContiguous)->Unit(benchmark::kMicrosecond);

void BM_FindNoMatch(benchmark::State &state)
{
    const RecordStore store = fullStore(keys(Order::Shuffled));
    for (auto _ : state) {
        const RecordFind find(kAbsent);
        benchmark::DoNotOptimize(find.findNext(store, 7, 1, kRecords));
    }
}
BENCHMARK(BM_FindNoMatch)->Unit(benchmark::kMicrosecond);

void BM_ReplaceFloor(benchmark::State &state)
{
    const RecordStore pristine = fullStore(keys(Order::Shuffled));
    const QByteArray by = "Remplacé";
    for (auto _ : state) {
        state.PauseTiming();
        RecordStore store = pristine;
        state.ResumeTiming();
        for (int r = 1; r <= kRecords; ++r)
            store.setCell(7, r, by);
        benchmark::DoNotOptimize(store.cell(7, 1).constData());
        state.PauseTiming();
        store = RecordStore();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplaceFloor)->Unit(benchmark::kMicrosecond)->Iterations(100);

void BM_ReplaceAll(benchmark::State &state)
{
    const RecordStore pristine = fullStore(keys(Order::Shuffled));
    const QByteArray by = "Remplacé";
    for (auto _ : state) {
        state.PauseTiming();
        RecordStore store = pristine;
        state.ResumeTiming();
        const RecordReplace::Outcome outcome = RecordReplace::run(store, 7, kRecords, "champ 7", by,
            [](const QByteArray &) { return RecordReplace::Answer::Tout; });
        benchmark::DoNotOptimize(outcome.replaced);
        state.PauseTiming();
        store = RecordStore();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMicrosecond)->Iterations(100);

} // namespace

BENCHMARK_MAIN();
