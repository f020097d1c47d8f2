#include "cardfile/CardFile.h"
#include "cardfile/RecordHistory.h"
#include "cardfile/RecordMoves.h"
#include "cardfile/StepRecorder.h"
#include "formats/RecordFile.h"
#include "formats/TextImport.h"
#include "operations/RecordReplace.h"
#include "operations/RecordSort.h"

#include "SavedRecords.h"

#include <QBuffer>
#include <QTest>

#include <functional>

namespace {

// Every cell the store holds, and the record count and current row.
QByteArray dump(const CardFile &card)
{
    const RecordStore &store = card.StringGrid1;
    QByteArray out = "records " + QByteArray::number(card.NbFiches) + " row "
        + QByteArray::number(store.row()) + '\n';
    for (int r = store.nextUsedRow(0); r < RecordStore::RowCount; r = store.nextUsedRow(r + 1)) {
        for (int c = 0; c < store.usedColLimit(r); ++c) {
            if (!store.cellView(c, r).isEmpty())
                out += QByteArray::number(r) + ',' + QByteArray::number(c) + '='
                    + store.cellView(c, r).toByteArray() + '\n';
        }
    }
    return out;
}

// What a save writes of the records.
QByteArray saved(const CardFile &card)
{
    return TestSupport::savedRecords(card);
}

// Records 1..count of three fields, "k<key>", "b<r>", "c<r>", read as from a
// file (cells pointing into kept bytes), and a free row 9000 holding a value.
void fill(CardFile &card, int count, const std::vector<int> &keys = {})
{
    QByteArray file = "07C07C07C\r\n";
    for (int r = 1; r <= count; ++r) {
        const int key = r <= int(keys.size()) ? keys[size_t(r - 1)] : r;
        const QByteArray row = QByteArray::number(r, 16).toUpper().rightJustified(4, '0');
        file += row + "01k" + QByteArray::number(key) + "\r\n";
        file += row + "02b" + QByteArray::number(r) + "\r\n";
        file += row + "03c" + QByteArray::number(r) + "\r\n";
    }
    card.NbFiches = count;
    RecordFile::parse(file, &card.StringGrid1);
    card.StringGrid1.setColCount(4);
    card.StringGrid1.setCell(1, 9000, "free");
    card.NbChamps = 3;
    card.FichierModifie = false;
}

// Lines of an import: "i<n>\tj<n>\tl<n>", each value padded to `width`.
QByteArray importText(int lines, int width)
{
    QByteArray text;
    for (int n = 1; n <= lines; ++n) {
        for (const char *field : { "i", "j", "l" }) {
            text += QByteArray(QByteArray(field) + QByteArray::number(n)).leftJustified(width, '.');
            text += field[0] == 'l' ? '\n' : '\t';
        }
    }
    return text;
}

using Command = std::function<RecordStep(CardFile &)>;

RecordStep typed(CardFile &card)
{
    // Typed on free row 6: it becomes a record, with its number.
    StepRecorder recorder(card);
    for (int c : { 0, 2 })
        recorder.noteCell(c, 6);
    card.StringGrid1.setCell(2, 6, "typed");
    RecordMoves::takeRow(card, 6);
    return recorder.finish(QStringLiteral("Saisie"));
}

RecordStep added(CardFile &card)
{
    StepRecorder recorder(card);
    recorder.noteRow(card.NbFiches + 1);
    RecordMoves::add(card);
    return recorder.finish(QStringLiteral("Ajouter fiche"));
}

RecordStep removed(CardFile &card)
{
    RecordStep step = RecordStep::removal(card, QStringLiteral("Supprimer fiche"));
    RecordMoves::remove(card);
    return step;
}

RecordStep replacedAll(CardFile &card)
{
    StepRecorder recorder(card);
    RecordReplace::run(
        card.StringGrid1, 2, card.NbFiches, "b", "neuf",
        [](const QByteArray &) { return RecordReplace::Answer::Tout; }, {},
        [&](int row) { recorder.noteCell(2, row); });
    return recorder.finish(QStringLiteral("Remplacer"));
}

RecordStep sorted(CardFile &card)
{
    std::vector<quint16> order;
    const int before = card.NbFiches;
    card.NbFiches = RecordSort::trier(
        card.StringGrid1, card.NbFiches, card.NbChamps, 1, RecordSort::Croissant, &order);
    return RecordStep::sorted(card, QStringLiteral("Trier"), std::move(order), before);
}

RecordStep imported(CardFile &card, int lines, int width)
{
    const int first = card.NbFiches + 1;
    CellPack before = CellPack::ofRows(card.StringGrid1, first, RecordStore::MaxRecords);
    QBuffer buffer;
    buffer.setData(importText(lines, width));
    buffer.open(QIODevice::ReadOnly);
    TextImport import('\t');
    if (!import.load(&buffer))
        return RecordStep();
    const int count = import.appendTo(card.StringGrid1, first, card.NbChamps);
    RecordStep step = RecordStep::imported(QStringLiteral("Importer"), first, count,
        std::move(before), card.NbFiches, card.StringGrid1.row());
    card.NbFiches += count;
    return step;
}

} // namespace

class TestRecordHistory : public QObject
{
    Q_OBJECT

private slots:
    // Each kind of step, undone then redone (twice over): the store comes
    // back to what it held before, then after, and so does a save.
    void undoRedo_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("row");
        QTest::addColumn<Command>("command");
        QTest::newRow("typing on a free row") << 5 << 6 << Command(typed);
        QTest::newRow("add after the last") << 5 << 2 << Command(added);
        QTest::newRow("add, a free row emptied") << 8999 << 3 << Command(added);
        QTest::newRow("delete a record") << 5 << 2 << Command(removed);
        QTest::newRow("delete the last record") << 5 << 5 << Command(removed);
        QTest::newRow("replace every cell") << 300 << 1 << Command(replacedAll);
        QTest::newRow("sort") << 40 << 7 << Command(sorted);
        QTest::newRow("import") << 5 << 1
                                << Command([](CardFile &c) { return imported(c, 30, 4); });
        // Large enough for the rows to point into the step's own block.
        QTest::newRow("import, large")
            << 5 << 1 << Command([](CardFile &c) { return imported(c, 3000, 40); });
        QTest::newRow("import over a free row's value")
            << 8990 << 1 << Command([](CardFile &c) { return imported(c, 30, 4); });
    }
    void undoRedo()
    {
        QFETCH(int, records);
        QFETCH(int, row);
        QFETCH(Command, command);
        CardFile card;
        std::vector<int> keys;
        for (int r = 1; r <= records; ++r)
            keys.push_back((r * 37) % 11);
        fill(card, records, keys);
        card.StringGrid1.setRow(row);
        const QByteArray before = dump(card);
        const QByteArray savedBefore = saved(card);

        RecordHistory history;
        history.push(command(card));
        QVERIFY(history.canUndo());
        const QByteArray after = dump(card);
        const QByteArray savedAfter = saved(card);
        QVERIFY(after != before);
        const int rowAfter = card.StringGrid1.row();

        for (int round = 0; round < 2; ++round) {
            card.FichierModifie = false;
            QVERIFY(history.undo(card));
            QVERIFY(card.FichierModifie);
            QVERIFY(!history.canUndo());
            // The current row may be another: the one the step touched.
            const int shown = card.StringGrid1.row();
            card.StringGrid1.setRow(row);
            QCOMPARE(dump(card), before);
            QCOMPARE(saved(card), savedBefore);
            card.StringGrid1.setRow(shown);

            card.FichierModifie = false;
            QVERIFY(history.redo(card));
            QVERIFY(card.FichierModifie);
            QVERIFY(!history.canRedo());
            card.StringGrid1.setRow(rowAfter);
            QCOMPARE(dump(card), after);
            QCOMPARE(saved(card), savedAfter);
        }
    }

    // A step keeps the side of its change the store does not hold: the old
    // values of the cells replaced, the new ones once undone; a sort its
    // order, an import its rows only once undone.
    void stepsHoldOnlyWhatChanged()
    {
        CardFile card;
        fill(card, 16383);
        RecordHistory history;
        history.push(replacedAll(card));
        // 16383 old values of 2 to 6 bytes, with 5 or 6 bytes of bookkeeping each.
        QVERIFY2(history.bytes() < 16383 * 12 + 1024,
            QByteArray::number(qulonglong(history.bytes())).constData());
        history.push(sorted(card));
        QVERIFY(history.bytes() < 16383 * 12 + 16384 * 2 + 2048);
        history.clear();

        CardFile empty;
        empty.NbChamps = 3;
        history.push(imported(empty, 16383, 10));
        QVERIFY(history.bytes() < 1024);
        history.undo(empty);
        // 16383 × 3 values of 10 bytes, 4 to 6 bytes of bookkeeping each.
        QVERIFY(history.bytes() < 16383 * 3 * 16 + 1024);
        QVERIFY(history.bytes() > 16383 * 3 * 10);
    }

    void limits()
    {
        CardFile card;
        fill(card, 200);
        RecordHistory history;
        auto type = [&](int row, const QByteArray &value) {
            StepRecorder recorder(card);
            recorder.noteCell(3, row);
            card.StringGrid1.setCell(3, row, value);
            history.push(recorder.finish(QStringLiteral("Saisie %1").arg(row)));
        };
        // A write that changes nothing is no step.
        type(1, "c1");
        QVERIFY(!history.canUndo());

        for (int r = 1; r <= 150; ++r)
            type(r, "x");
        QCOMPARE(history.count(), RecordHistory::MaxSteps);
        while (history.undo(card)) { }
        // The oldest went: rows 1..50 keep the value typed.
        QCOMPARE(card.StringGrid1.cell(3, 50), QByteArray("x"));
        QCOMPARE(card.StringGrid1.cell(3, 51), QByteArray("c51"));
        QCOMPARE(history.redoName(), QStringLiteral("Saisie 51"));

        // A new step drops the steps undone.
        history.redo(card);
        type(7, "y");
        QVERIFY(!history.canRedo());
        QCOMPARE(history.count(), 2);
        QCOMPARE(history.undoName(), QStringLiteral("Saisie 7"));
    }

    void bytesLimit()
    {
        CardFile card;
        fill(card, 10);
        RecordHistory history;
        const QByteArray big(RecordHistory::MaxBytes / 5, 'v');
        for (int r = 1; r <= 6; ++r) {
            StepRecorder recorder(card);
            recorder.noteCell(2, r);
            card.StringGrid1.setCell(2, r, big);
            history.push(recorder.finish(QStringLiteral("Saisie")));
        }
        // Each holds the small value from before: all are kept.
        QCOMPARE(history.count(), 6);
        // Undone, each holds its big value. The fifth undo is one too many:
        // the oldest step goes, and the newest, as what is left is still
        // to be redone in order.
        while (history.undo(card)) { }
        QVERIFY(history.bytes() <= RecordHistory::MaxBytes);
        QCOMPARE(history.count(), 4);
        QCOMPARE(card.StringGrid1.cell(2, 1), big);
        for (int r = 2; r <= 6; ++r)
            QCOMPARE(card.StringGrid1.cell(2, r), "b" + QByteArray::number(r));
        while (history.redo(card)) { }
        QCOMPARE(card.StringGrid1.cell(2, 5), big);
        QCOMPARE(card.StringGrid1.cell(2, 6), QByteArray("b6"));
    }
};

QTEST_GUILESS_MAIN(TestRecordHistory)
#include "tst_recordhistory.moc"
