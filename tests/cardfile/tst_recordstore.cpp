#include "cardfile/RecordModel.h"
#include "cardfile/RecordStore.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <array>

namespace {

// 100 bytes that tell their cell.
QByteArray keptValue(int row, int col)
{
    QByteArray v = "r" + QByteArray::number(row) + "c" + QByteArray::number(col);
    return v.leftJustified(100, '.');
}

// Rows 1..rows, columns 1..cols, every cell pointing into one kept block, as
// a reader fills the store.
void fillKept(RecordStore &store, int rows, int cols)
{
    QByteArray bytes;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c)
            bytes += keptValue(r, c);
    }
    const QByteArray &kept = store.keep(bytes);
    std::vector<RecordStore::KeptCell> cells;
    for (int r = 1; r <= rows; ++r) {
        cells.clear();
        for (int c = 1; c <= cols; ++c)
            cells.push_back(
                { c, QByteArrayView(kept).sliced(((r - 1) * cols + c - 1) * 100, 100) });
        store.setKeptCells(r, cells);
    }
    store.trimKept();
}

} // namespace

class TestRecordStore : public QObject
{
    Q_OBJECT

private slots:
    void emptyStoreCostsNothing()
    {
        RecordStore store;
        QCOMPARE(store.rowCount(), 16384);
        QCOMPARE(store.colCount(), 5);
        QCOMPARE(store.usedRowLimit(), 0);
        QVERIFY(store.heapBytes() < 1024);
        QCOMPARE(store.cell(3, 16383), QByteArray());
    }

    void cellsAreSparse()
    {
        RecordStore store;
        store.setCell(2, 500, "Dupont");
        QCOMPARE(store.cell(2, 500), QByteArray("Dupont"));
        QCOMPARE(store.cell(1, 500), QByteArray());
        QCOMPARE(store.usedRowLimit(), 501);
        // Writing an empty value beyond the used rows allocates nothing.
        store.setCell(1, 9000, QByteArray());
        QCOMPARE(store.usedRowLimit(), 501);
        // Outside the grid: ignored.
        store.setCell(1, 16384, "x");
        store.setCell(-1, 1, "x");
        QCOMPARE(store.usedRowLimit(), 501);
    }

    void rowOperationsMoveWholeRows()
    {
        RecordStore store;
        for (int r = 1; r <= 3; ++r) {
            store.setCell(0, r, QByteArray::number(r));
            store.setCell(1, r, "v" + QByteArray::number(r));
        }
        store.copyRow(3, 2);
        QCOMPARE(store.cell(0, 2), QByteArray("3"));
        QCOMPARE(store.cell(1, 2), QByteArray("v3"));
        store.swapRows(1, 2);
        QCOMPARE(store.cell(1, 1), QByteArray("v3"));
        QCOMPARE(store.cell(1, 2), QByteArray("v1"));
        store.clearRow(3);
        QVERIFY(store.isRowEmpty(3, 0, 4));
        store.copyRow(200, 1); // from a row never written: the target empties
        QVERIFY(store.isRowEmpty(1, 0, 4));
        store.clear();
        QCOMPARE(store.usedRowLimit(), 0);
    }

    // Kept bytes that cells no longer use do not stay: the used ones are
    // gathered once most are unused, whichever write dropped them, and
    // every cell still reads its value, a row copied included.
    void keptBytesFollowTheCells_data()
    {
        QTest::addColumn<QString>("write");
        QTest::newRow("cells rewritten") << QStringLiteral("setCell");
        QTest::newRow("rows emptied") << QStringLiteral("clearRow");
        QTest::newRow("rows deleted") << QStringLiteral("removeRow");
        QTest::newRow("rows read again") << QStringLiteral("setKeptCells");
    }

    void keptBytesFollowTheCells()
    {
        QFETCH(QString, write);
        const int rows = 200;
        const int cols = 100;
        RecordStore store;
        fillKept(store, rows, cols);
        store.copyRow(rows, rows + 1);
        const size_t full = store.heapBytes();
        QVERIFY(full > size_t(rows * cols * 100));
        // Every row but the last and its copy lets go of its kept bytes.
        for (int r = 1; r < rows; ++r) {
            if (write == QLatin1String("setCell")) {
                for (int c = 1; c <= cols; ++c)
                    store.setCell(c, r, QByteArray());
            } else if (write == QLatin1String("clearRow")) {
                store.clearRow(r);
            } else if (write == QLatin1String("removeRow")) {
                store.removeRow(1, rows + 1);
            } else {
                store.setKeptCells(r, { { 1, "own" } }, true);
            }
        }
        if (write == QLatin1String("setKeptCells"))
            store.trimKept();
        QVERIFY2(store.heapBytes() < full - 1500000,
            QByteArray::number(quint64(store.heapBytes())).constData());
        const int last = write == QLatin1String("removeRow") ? 1 : rows;
        for (int c = 1; c <= cols; c += 11) {
            QCOMPARE(store.cell(c, last), keptValue(rows, c));
            QCOMPARE(store.cellView(c, last + 1), keptValue(rows, c));
        }
        // The rest goes too, the copy last.
        for (int r = 1; r <= rows + 1; ++r)
            store.clearRow(r);
        QVERIFY(store.heapBytes() < 64 * 1024);
    }

    // A row filled column by column ends as the same cells given at once.
    void filledRowsMatchCellsGivenAtOnce_data()
    {
        QTest::addColumn<bool>("held"); // row 2 holds cells of another block
        QTest::addColumn<bool>("wholeRow");
        QTest::addColumn<QStringList>("expected"); // row 2, columns 0..5
        QTest::newRow("fresh row") << false << false << QStringList({ "2", "", "b2", "", "", "" });
        QTest::newRow("merged into held cells")
            << true << false << QStringList({ "2", "old1", "b2", "", "old4", "" });
        QTest::newRow("held cells emptied")
            << true << true << QStringList({ "2", "", "b2", "", "", "" });
    }

    void filledRowsMatchCellsGivenAtOnce()
    {
        QFETCH(bool, held);
        QFETCH(bool, wholeRow);
        QFETCH(QStringList, expected);
        RecordStore given;
        RecordStore filled;
        for (RecordStore *store : { &given, &filled }) {
            if (held) {
                const QByteArray &old = store->keep("old1old3old4");
                store->setKeptCells(2,
                    { { 1, QByteArrayView(old).first(4) }, { 3, QByteArrayView(old).sliced(4, 4) },
                        { 4, QByteArrayView(old).last(4) } });
            }
        }
        // Row 2: column 2 set twice, the later wins; column 3 emptied; column
        // 5 set empty, so the row ends at column 2 unless it held more.
        const QByteArray bytes = "a1b1b2";
        const QByteArray &kept = given.keep(bytes);
        given.setKeptCells(1, { { 1, QByteArrayView(kept).first(2) } }, wholeRow);
        given.setKeptCells(2,
            { { 0, RecordStore::recordNumber(2) }, { 2, QByteArrayView(kept).sliced(2, 2) },
                { 3, QByteArrayView() }, { 2, QByteArrayView(kept).last(2) },
                { 5, QByteArrayView() } },
            wholeRow);
        const QByteArray &kept2 = filled.keep(bytes);
        RecordStore::KeptRowFill fill(filled, kept2);
        fill.begin(1, wholeRow);
        fill.set(1, kept2.constData(), 2);
        fill.end();
        fill.begin(2, wholeRow);
        fill.setNumber();
        fill.set(2, kept2.constData() + 2, 2);
        fill.set(3, kept2.constData(), 0);
        fill.set(2, kept2.constData() + 4, 2);
        fill.set(5, kept2.constData(), 0);
        fill.end();
        for (RecordStore *store : { &given, &filled }) {
            store->trimKept();
            QStringList row;
            for (int c = 0; c <= 5; ++c)
                row << QString::fromLatin1(store->cell(c, 2));
            QCOMPARE(row, expected);
            QCOMPARE(store->cell(1, 1), QByteArray("a1"));
            QCOMPARE(store->usedColLimit(2), held && !wholeRow ? 5 : 3);
        }
        QCOMPARE(filled.heapBytes(), given.heapBytes());
        // Once no cell points into them, the kept bytes go.
        filled.clearRow(1);
        filled.clearRow(2);
        QVERIFY(filled.heapBytes() < 1024);
    }

    // Every way of writing, one after the other at random over a few rows:
    // each cell reads what was last written there, and once every row is
    // emptied, no kept or own byte stays. A row's count of the bytes its
    // values take, once wrong, keeps a block too long or lets it go while
    // cells still point into it.
    void mixedWritesLetGoOfEveryByte()
    {
        constexpr int kRows = 24;
        constexpr int kCols = 6;
        std::array<std::array<QByteArray, kCols>, kRows + 1> model;
        RecordStore store;
        QRandomGenerator random(2024);
        int made = 0;
        // A value of 0 to 3000 bytes, unlike any other.
        const auto newValue = [&] {
            const int size = random.bounded(4) == 0 ? 0 : random.bounded(1, 3000);
            return QByteArray("v" + QByteArray::number(++made) + '.')
                .leftJustified(size, 'x', true);
        };
        // Values for some columns of a row, a column perhaps twice, all in
        // one block given to keep().
        std::vector<int> cols;
        std::vector<QByteArrayView> values;
        const auto keptValues = [&]() -> const QByteArray & {
            cols.clear();
            QByteArrayList parts;
            for (int i = random.bounded(1, 2 * kCols); i > 0; --i) {
                cols.push_back(random.bounded(kCols));
                parts.push_back(newValue());
            }
            const QByteArray &kept = store.keep(parts.join());
            values.clear();
            qsizetype at = 0;
            for (const QByteArray &part : parts) {
                values.push_back(QByteArrayView(kept).sliced(at, part.size()));
                at += part.size();
            }
            return kept;
        };
        for (int step = 0; step < 3000; ++step) {
            const int row = random.bounded(1, kRows + 1);
            const int other = random.bounded(1, kRows + 1);
            const bool whole = random.bounded(2) == 0;
            switch (random.bounded(10)) {
            case 0:
            case 1: {
                const int col = random.bounded(kCols);
                const QByteArray value = newValue();
                store.setCell(col, row, value);
                model[row][col] = value;
                break;
            }
            case 2: { // as a record file is read, the cells given at once
                keptValues();
                std::vector<RecordStore::KeptCell> cells;
                for (size_t i = 0; i < cols.size(); ++i)
                    cells.push_back({ cols[i], values[i] });
                store.setKeptCells(row, cells, whole);
                if (whole)
                    model[row] = {};
                for (size_t i = 0; i < cols.size(); ++i)
                    model[row][cols[i]] = values[i].toByteArray();
                break;
            }
            case 3: { // the same, column by column
                RecordStore::KeptRowFill fill(store, keptValues());
                fill.begin(row, whole);
                if (whole)
                    model[row] = {};
                for (size_t i = 0; i < cols.size(); ++i) {
                    fill.set(cols[i], values[i].data(), values[i].size());
                    model[row][cols[i]] = values[i].toByteArray();
                }
                fill.end();
                break;
            }
            case 4: { // as a text is imported: the row written anew in place
                const QByteArray &kept = keptValues();
                RecordStore::KeptRowFill fill(store, kept);
                StoredCell *cells = fill.start(row, kCols);
                model[row] = {};
                int last = -1;
                qsizetype used = 0;
                for (size_t i = 0; i < cols.size(); ++i) {
                    if (values[i].isEmpty())
                        continue;
                    const StoredCell cell = RecordStore::KeptRowFill::keptCell(
                        values[i].data() - kept.constData(), values[i].size());
                    used += values[i].size() - RecordStore::KeptRowFill::keptSize(cells[cols[i]]);
                    cells[cols[i]] = cell;
                    model[row][cols[i]] = values[i].toByteArray();
                    last = std::max(last, cols[i]);
                }
                fill.finish(last, used);
                break;
            }
            case 5:
                store.copyRow(row, other);
                model[other] = model[row];
                break;
            case 6:
                store.swapRows(row, other);
                std::swap(model[row], model[other]);
                break;
            case 7:
                store.removeRow(row, kRows);
                for (int r = row; r < kRows; ++r)
                    model[r] = model[r + 1];
                model[kRows] = {};
                break;
            case 8:
                store.clearRow(row);
                model[row] = {};
                break;
            default:
                store.clearRows(row, std::min(kRows, other));
                for (int r = row; r <= other; ++r)
                    model[r] = {};
                break;
            }
            store.trimKept();
            for (int r = 1; r <= kRows; ++r) {
                for (int c = 0; c < kCols; ++c) {
                    if (store.cellView(c, r) != model[r][c])
                        QFAIL(qPrintable(
                            QStringLiteral("step %1, cell (%2, %3)").arg(step).arg(c).arg(r)));
                }
            }
        }
        store.clearRows(0, RecordStore::MaxRecords);
        // Enough unused own bytes to be gathered: none are in use.
        store.setCell(1, 1, QByteArray(RecordStore::kTrimFloor, 'o'));
        store.setCell(1, 1, QByteArray());
        QVERIFY2(store.heapBytes() < 4 * 1024,
            QByteArray::number(quint64(store.heapBytes())).constData());
    }

    void smallKeptBlockGoesWithItsLastCell()
    {
        RecordStore store;
        const QByteArray &kept = store.keep(QByteArray(20000, 'k'));
        store.setKeptCells(
            3, { { 1, QByteArrayView(kept).first(5) }, { 2, QByteArrayView(kept).last(5) } });
        store.trimKept();
        QVERIFY(store.heapBytes() > 20000);
        store.setCell(1, 3, "a");
        QCOMPARE(store.cell(2, 3), QByteArray("kkkkk"));
        QVERIFY(store.heapBytes() > 20000);
        store.setCell(2, 3, "b");
        QVERIFY(store.heapBytes() < 1024);
    }

    // Values written over leave their bytes only until most are unused.
    void rewrittenValuesDoNotPileUp()
    {
        RecordStore store;
        store.setCell(2, 7, "kept");
        for (int i = 0; i < 20000; ++i)
            store.setCell(1, 7, QByteArray(100, char('a' + i % 26)));
        QVERIFY2(store.heapBytes() < 1024 * 1024,
            QByteArray::number(quint64(store.heapBytes())).constData());
        QCOMPARE(store.cell(1, 7), QByteArray(100, char('a' + 19999 % 26)));
        QCOMPARE(store.cell(2, 7), QByteArray("kept"));
    }

    // A row far down costs one page of rows, and walks skip every row
    // before it.
    void lastRowAlone()
    {
        RecordStore store;
        store.setCell(1, 16383, "x");
        QVERIFY2(store.heapBytes() < 8 * 1024,
            QByteArray::number(quint64(store.heapBytes())).constData());
        QCOMPARE(store.nextUsedRow(0), 16383);
        QCOMPARE(store.nextUsedRow(16384), 16384);
        store.removeRow(1, 16383);
        QCOMPARE(store.cell(1, 16382), QByteArray("x"));
        QCOMPARE(store.nextUsedRow(0), 16382);
        store.setCell(1, 16382, QByteArray());
        QCOMPARE(store.usedColLimit(16382), 0);
        QCOMPARE(store.nextUsedRow(0), 16384);
    }

    // Rows read from kept bytes, then edited, copied, exchanged and deleted
    // as the card window does: every cell keeps its value, and a copy is
    // independent of its original.
    void keptRowsEditedAndMoved()
    {
        RecordStore store;
        fillKept(store, 4, 3);
        store.setCell(0, 2, RecordStore::recordNumber(2));
        store.setCell(2, 2, "own");
        store.copyRow(2, 5);
        store.setCell(1, 5, "copy");
        store.setCell(2, 5, "copy too");
        QCOMPARE(store.cell(1, 2), keptValue(2, 1));
        QCOMPARE(store.cell(2, 2), QByteArray("own"));
        QCOMPARE(store.cell(3, 5), keptValue(2, 3));
        QCOMPARE(store.cell(0, 5), QByteArray("2"));
        store.swapRows(1, 5);
        store.removeRow(2, 5);
        const QList<QByteArrayList> expected {
            { "2", "copy", "copy too", keptValue(2, 3) },
            { "", keptValue(3, 1), keptValue(3, 2), keptValue(3, 3) },
            { "", keptValue(4, 1), keptValue(4, 2), keptValue(4, 3) },
            { "", keptValue(1, 1), keptValue(1, 2), keptValue(1, 3) },
        };
        for (int r = 1; r <= 4; ++r) {
            for (int c = 0; c <= 3; ++c)
                QCOMPARE(store.cell(c, r), expected[r - 1][c]);
        }
        QCOMPARE(store.usedColLimit(5), 0);
        // Emptied from the right, a row gives up its columns.
        store.setCell(3, 3, QByteArray());
        QCOMPARE(store.usedColLimit(3), 3);
        RecordStore copy = store;
        store.clear();
        QCOMPARE(copy.cell(1, 4), keptValue(1, 1));
        QCOMPARE(copy.cell(2, 1), QByteArray("copy too"));
    }

    void widthsAndCurrentCell()
    {
        RecordStore store;
        QCOMPARE(store.colWidth(0), 44);
        QCOMPARE(store.colWidth(1), 124);
        QCOMPARE(store.colWidth(31), 124);
        store.setColWidth(2, 80);
        QCOMPARE(store.colWidth(2), 80);
        QCOMPARE(store.row(), 1);
        store.setRow(0);
        QCOMPARE(store.row(), 1);
        store.setRow(20000);
        QCOMPARE(store.row(), 16383);
        store.setColCount(4);
        store.setCol(9);
        QCOMPARE(store.col(), 3);
    }

    void modelShowsFixedRowAndColumnAsHeaders()
    {
        RecordStore store;
        RecordModel model(&store);
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        store.setCell(1, 0, "Nom");
        store.setCell(0, 1, "1");
        store.setCell(1, 1, "Caf\xE9");
        QCOMPARE(model.rowCount(), 16383);
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nom"));
        QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Café"));

        QSignalSpy edited(&model, &RecordModel::cellEdited);
        QVERIFY(model.setData(model.index(4, 1), QStringLiteral("Noël")));
        QCOMPARE(store.cell(2, 5), QByteArray("No\xEBl"));
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.at(0).at(0).toInt(), 2);
        QCOMPARE(edited.at(0).at(1).toInt(), 5);
    }
};

QTEST_GUILESS_MAIN(TestRecordStore)
#include "tst_recordstore.moc"
