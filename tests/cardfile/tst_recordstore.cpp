#include "cardfile/RecordModel.h"
#include "cardfile/RecordStore.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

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
