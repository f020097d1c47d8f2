// Undo and redo of three large changes of a full store (16 383 records of
// 32 fields), each beside the command itself in the same run (goal: undo
// and redo each within 2 times the command):
//  - "Remplacer", answered "Tout" at the first match: the field of every
//    record replaced, the step gathered as the card window gathers it;
//  - "Trier" on one field, shuffled keys, with the order it leaves;
//  - "Importer" of 16 383 lines of 32 values from memory, into an empty
//    store.
// Each also reports the bytes its step holds, done and undone, beside the
// bytes of the values the change removed and wrote (goal: within 2 times).
#include "cardfile/CardFile.h"
#include "cardfile/RecordHistory.h"
#include "cardfile/StepRecorder.h"
#include "formats/TextImport.h"
#include "operations/RecordReplace.h"
#include "operations/RecordSort.h"

#include <QBuffer>
#include <QByteArray>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

const int kRecords = RecordStore::MaxRecords;
const int kFields = 32;
const int kColumn = 7;

QByteArray value(int col, int row)
{
    return QByteArray("Champ ") + QByteArray::number(col) + " de " + QByteArray::number(row);
}

// A full card file; the key column shuffled words of 6 to 13 letters.
CardFile fullCard()
{
    CardFile card;
    RecordStore &store = card.StringGrid1;
    store.setColCount(kFields + 1);
    quint32 seed = 2024;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int r = 1; r <= kRecords; ++r) {
        store.setCell(0, r, QByteArray::number(r));
        for (int c = 1; c <= kFields; ++c)
            store.setCell(c, r, value(c, r));
        QByteArray key(1, char('A' + next() % 26));
        for (int i = 1, n = 6 + int(next() % 8); i < n; ++i)
            key.append(char('a' + next() % 26));
        store.setCell(5, r, key);
    }
    card.NbFiches = kRecords;
    card.NbChamps = kFields;
    return card;
}

const QByteArray kBy = "Remplacé";
// Set for the Plain phase: the commands gather no step.
bool g_plain = false;

RecordStep replaceAll(CardFile &card)
{
    const auto all = [](const QByteArray &) { return RecordReplace::Answer::Tout; };
    if (g_plain) {
        RecordReplace::run(card.StringGrid1, kColumn, card.NbFiches, "champ 7", kBy, all);
        return RecordStep();
    }
    StepRecorder recorder(card);
    RecordReplace::run(card.StringGrid1, kColumn, card.NbFiches, "champ 7", kBy, all, {},
        [&](int row) { recorder.noteCell(kColumn, row); });
    return recorder.finish(QStringLiteral("Remplacer"));
}

RecordStep sortOnKey(CardFile &card)
{
    const int before = card.NbFiches;
    std::vector<quint16> order;
    card.NbFiches = RecordSort::trier(card.StringGrid1, card.NbFiches, card.NbChamps, 5,
        RecordSort::Croissant, g_plain ? nullptr : &order);
    if (g_plain)
        return RecordStep();
    return RecordStep::sorted(card, QStringLiteral("Trier"), std::move(order), before);
}

QByteArray importText()
{
    QByteArray text;
    for (int r = 1; r <= kRecords; ++r) {
        for (int c = 1; c <= kFields; ++c) {
            text += value(c, r);
            text += c == kFields ? '\n' : '\t';
        }
    }
    return text;
}

RecordStep import(CardFile &card, const QByteArray &text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    TextImport reader('\t');
    reader.load(&buffer);
    const int first = card.NbFiches + 1;
    if (g_plain) {
        card.NbFiches += reader.appendTo(card.StringGrid1, first, card.NbChamps);
        return RecordStep();
    }
    CellPack before = CellPack::ofRows(card.StringGrid1, first, RecordStore::MaxRecords);
    const int added = reader.appendTo(card.StringGrid1, first, card.NbChamps);
    RecordStep step = RecordStep::imported(QStringLiteral("Importer"), first, added,
        std::move(before), card.NbFiches, card.StringGrid1.row());
    card.NbFiches += added;
    return step;
}

using Command = std::function<RecordStep(CardFile &)>;
// The command as the card window runs it (its step gathered), its undo, its
// redo, and the command alone without any step.
enum class Phase { Command, Undo, Redo, Plain };

// Times one phase of a command on a fresh copy of `pristine`; the phases
// before it run untimed. Reports the step's bytes and the bytes changed.
void run(
    benchmark::State &state, const CardFile &pristine, const Command &command, qint64 changedBytes)
{
    const auto phase = Phase(state.range(0));
    g_plain = phase == Phase::Plain;
    size_t doneBytes = 0;
    size_t undoneBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto card = std::make_unique<CardFile>();
        card->StringGrid1 = pristine.StringGrid1;
        card->NbFiches = pristine.NbFiches;
        card->NbChamps = pristine.NbChamps;
        RecordHistory history;
        if (phase == Phase::Plain) {
            state.ResumeTiming();
            const RecordStep step = command(*card);
            state.PauseTiming();
            benchmark::DoNotOptimize(&step);
            card.reset();
            state.ResumeTiming();
            continue;
        }
        if (phase == Phase::Command)
            state.ResumeTiming();
        history.push(command(*card));
        if (phase == Phase::Command)
            state.PauseTiming();
        doneBytes = history.bytes();
        if (phase == Phase::Undo)
            state.ResumeTiming();
        history.undo(*card);
        if (phase == Phase::Undo)
            state.PauseTiming();
        undoneBytes = history.bytes();
        if (phase == Phase::Redo)
            state.ResumeTiming();
        history.redo(*card);
        if (phase == Phase::Redo)
            state.PauseTiming();
        benchmark::DoNotOptimize(card->NbFiches);
        card.reset(); // freed outside the timing
        state.ResumeTiming();
    }
    state.counters["step_done_bytes"] = double(doneBytes);
    state.counters["step_undone_bytes"] = double(undoneBytes);
    state.counters["changed_bytes"] = double(changedBytes);
}

void BM_ReplaceAll(benchmark::State &state)
{
    static const CardFile pristine = fullCard();
    // The old values go, the new ones come.
    qint64 changed = 0;
    for (int r = 1; r <= kRecords; ++r)
        changed += value(kColumn, r).size() + kBy.size();
    run(state, pristine, replaceAll, changed);
}
BENCHMARK(BM_ReplaceAll)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Sort(benchmark::State &state)
{
    static const CardFile pristine = fullCard();
    // Every record moves: all its values change rows.
    qint64 changed = 0;
    for (int r = 1; r <= kRecords; ++r) {
        for (int c = 0; c <= kFields; ++c)
            changed += pristine.StringGrid1.cellView(c, r).size();
    }
    run(state, pristine, sortOnKey, changed);
}
BENCHMARK(BM_Sort)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Import(benchmark::State &state)
{
    static const CardFile empty = [] {
        CardFile card;
        card.StringGrid1.setColCount(kFields + 1);
        card.NbChamps = kFields;
        return card;
    }();
    static const QByteArray text = importText();
    // The values written, separators and line ends left out.
    const qint64 changed = text.size() - qint64(kRecords) * kFields;
    run(
        state, empty, [](CardFile &card) { return import(card, text); }, changed);
}
BENCHMARK(BM_Import)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
