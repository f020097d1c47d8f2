/*
 * Checks RecordSort on a RecordStore: the byte order of Win1252::compare in both directions, that
 * whole rows move with their key, and how trier treats blank records at the end and what count it
 * returns. It also checks that TriC and TriD leave rows in exactly the order of referenceSort, a
 * plain recursive quicksort, on inputs of 3000 keys. Column 0 holds each row's starting number, so
 * reading it after a sort gives the whole permutation.
 */
#include "cardfile/RecordStore.h"
#include "common/Win1252.h"
#include "operations/RecordSort.h"

#include <QRandomGenerator>
#include <QTest>

#include <utility>

namespace {

using Rows = QList<QByteArrayList>;

// Row r of the list goes into store row r + 1: column 0 its number, then its
// fields.
void fill(RecordStore &store, const Rows &rows)
{
    for (int r = 0; r < rows.size(); ++r) {
        // Column 0 gets the row's 1-based starting number as text, and the fields start at column
        // 1.
        store.setCell(0, r + 1, QByteArray::number(r + 1));
        for (int c = 0; c < rows[r].size(); ++c)
            store.setCell(c + 1, r + 1, rows[r][c]);
    }
}

QByteArrayList column(const RecordStore &store, int col, int count)
{
    QByteArrayList values;
    for (int r = 1; r <= count; ++r)
        values.append(store.cell(col, r));
    return values;
}

// The sort step by step as the program's own is meant to go: recursive, and
// the rows exchanged through a copy.
void referenceSort(RecordStore &store, int champ, int first, int last, bool ascending)
{
    // The pivot is copied from the middle row before any exchange, so later moves cannot change
    // it; for rows 1 to 4 it is row 2.
    const QByteArray pivot = store.cell(champ, (first + last) / 2);
    // before is a strict order in either direction, so an equal key is never before the pivot.
    // Both scans stop on such a key, and the pivot's own value keeps them inside the range.
    auto before = [&](const QByteArray &a, const QByteArray &b) {
        return ascending ? Win1252::compare(a, b) < 0 : Win1252::compare(b, a) < 0;
    };
    int i = first;
    int j = last;
    do {
        while (before(store.cell(champ, i), pivot))
            ++i;
        while (before(pivot, store.cell(champ, j)))
            --j;
        // When i equals j, the row is copied onto itself and both indexes still move, so the loop
        // ends with j below i.
        if (i <= j) {
            // Row 0 is the scratch row: row i goes to 0, row j to i, then row 0 to j.
            store.copyRow(i, 0);
            store.copyRow(j, i);
            store.copyRow(0, j);
            ++i;
            --j;
        }
    } while (i <= j);
    // Each side is sorted again only if it holds more than one row.
    if (first < j)
        referenceSort(store, champ, first, j, ascending);
    if (i < last)
        referenceSort(store, champ, i, last, ascending);
}

} // namespace

class TestRecordSort : public QObject
{
    Q_OBJECT

private slots:
    void byteOrder_data()
    {
        // Keys compare as bytes: "10" comes before "9" because '1' is below '9', and "B" comes
        // before "a".
        QTest::addColumn<int>("ordre");
        QTest::addColumn<QByteArrayList>("sorted");
        // Numbers as text, capitals before small letters, accents last.
        const QByteArrayList up { "10", "9", "B", "a", "b", "\xE9" };
        QByteArrayList down = up;
        // No two keys are equal, so the descending order is the ascending list reversed.
        std::reverse(down.begin(), down.end());
        QTest::newRow("Croissant") << int(RecordSort::Croissant) << up;
        QTest::newRow("Décroissant") << int(RecordSort::Decroissant) << down;
    }

    void byteOrder()
    {
        QFETCH(int, ordre);
        QFETCH(QByteArrayList, sorted);
        RecordStore store;
        const Rows rows { { "x1", "b" }, { "x2", "B" }, { "x3", "a" }, { "x4", "\xE9" },
            { "x5", "10" }, { "x6", "9" } };
        fill(store, rows);
        // The fourth argument is the key column, since column 2 comes out sorted; the return value
        // is the number of records.
        QCOMPARE(RecordSort::trier(store, 6, 2, 2, RecordSort::Ordre(ordre)), 6);
        QCOMPARE(column(store, 2, 6), sorted);
        // Whole rows move: the number in column 0 and the other fields with their key.
        for (int r = 1; r <= 6; ++r) {
            // was is the row's starting number, which finds the fields the row began with.
            const int was = store.cell(0, r).toInt();
            QCOMPARE(store.cell(2, r), rows[was - 1][1]);
            QCOMPARE(store.cell(1, r), rows[was - 1][0]);
        }
    }

    void blankRecords_data()
    {
        // Each row gives the records, the order (0 ascending, 1 descending), the count trier
        // returns and column 0 afterwards. In "blank inside", the rows b, blank and a sort
        // ascending as empty key, a, b, so the numbers read 2, 3, 1. With two blanks at the end,
        // only the last one is dropped: the count is 2, and the blank in row 2 sorts before b.
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<int>("ordre");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArrayList>("numbers");

        // A blank last record leaves the count and stays where it is.
        QTest::newRow("blank last, ascending") << Rows { { "c", "1" }, { "a", "2" }, {} } << 0 << 2
                                               << QByteArrayList { "2", "1", "3" };
        QTest::newRow("blank last, descending") << Rows { { "a", "1" }, { "c", "2" }, {} } << 1 << 2
                                                << QByteArrayList { "2", "1", "3" };
        // An empty key with other fields filled is a record, first in ascending order.
        QTest::newRow("empty key, ascending") << Rows { { "c", "1" }, { "a", "2" }, { "", "3" } }
                                              << 0 << 3 << QByteArrayList { "3", "2", "1" };
        QTest::newRow("empty key, descending") << Rows { { "", "1" }, { "a", "2" }, { "c", "3" } }
                                               << 1 << 3 << QByteArrayList { "3", "2", "1" };
        // A blank record before the last one is sorted like any other.
        QTest::newRow("blank inside") << Rows { { "b", "1" }, {}, { "a", "3" } } << 0 << 3
                                      << QByteArrayList { "2", "3", "1" };
        // Only one blank record leaves the count.
        QTest::newRow("two blank at the end")
            << Rows { { "b", "1" }, {}, {} } << 0 << 2 << QByteArrayList { "2", "1", "3" };
        QTest::newRow("one record") << Rows { { "z", "1" } } << 0 << 1 << QByteArrayList { "1" };
        QTest::newRow("only a blank record") << Rows { {} } << 0 << 0 << QByteArrayList { "1" };
    }

    void blankRecords()
    {
        QFETCH(Rows, rows);
        QFETCH(int, ordre);
        QFETCH(int, count);
        QFETCH(QByteArrayList, numbers);
        RecordStore store;
        fill(store, rows);
        // The count passed in covers every row, including a blank last one.
        QCOMPARE(RecordSort::trier(store, int(rows.size()), 2, 1, RecordSort::Ordre(ordre)), count);
        QCOMPARE(column(store, 0, int(rows.size())), numbers);
    }

    void noRecords()
    {
        RecordStore store;
        // With no records, nothing is written to the store, not even the scratch row.
        QCOMPARE(RecordSort::trier(store, 0, 3, 1, RecordSort::Croissant), 0);
        QCOMPARE(store.usedRowLimit(), 0);
    }

    // The rows end in exactly the order of the plain recursive sort, equal
    // keys included, on inputs that stress the partition.
    void sameRowsAsTheRecursiveSort_data()
    {
        QTest::addColumn<QByteArrayList>("keys");
        QByteArrayList random;
        QByteArrayList fewValues;
        QByteArrayList sortedKeys;
        QByteArrayList equal;
        QByteArrayList longPrefixes;
        // A fixed seed gives the same keys on every run, so a failure can be repeated.
        QRandomGenerator gen(20240611);
        // The zero byte is one of the four bytes drawn, so keys can hold zero bytes.
        const char alphabet[] = { 'a', 'B', '\xE9', '\0' };
        for (int i = 0; i < 3000; ++i) {
            // Keys equal in their first eight bytes or ending within them.
            QByteArray key = QByteArray("Dupont, ").left(gen.bounded(9));
            for (int n = gen.bounded(5); n > 0; --n)
                key.append(alphabet[gen.bounded(4)]);
            longPrefixes.append(key);
            random.append(QByteArray::number(gen.bounded(100000)));
            // With only three values, almost every key has many equals.
            fewValues.append(QByteArray(1, char('a' + gen.bounded(3))));
            // Adding 100000 gives every key six digits, so text order matches numeric order and
            // the list is already sorted.
            sortedKeys.append(QByteArray::number(100000 + i));
            equal.append("same");
        }
        QByteArrayList reversed = sortedKeys;
        std::reverse(reversed.begin(), reversed.end());
        QTest::newRow("random") << random;
        QTest::newRow("three values") << fewValues;
        QTest::newRow("sorted") << sortedKeys;
        QTest::newRow("reversed") << reversed;
        QTest::newRow("all equal") << equal;
        QTest::newRow("long shared prefixes") << longPrefixes;
    }

    void sameRowsAsTheRecursiveSort()
    {
        QFETCH(QByteArrayList, keys);
        const int n = int(keys.size());
        for (bool ascending : { true, false }) {
            RecordStore mine;
            RecordStore reference;
            for (int r = 1; r <= n; ++r) {
                // Both stores start with the same numbers and keys.
                for (RecordStore *s : { &mine, &reference }) {
                    s->setCell(0, r, QByteArray::number(r));
                    s->setCell(1, r, keys[r - 1]);
                }
            }
            // The sorter is bound to the store with key column 1; TriC sorts rows 1 to n
            // ascending, and TriD sorts them descending.
            RecordSort sort(mine, 1);
            if (ascending)
                sort.TriC(n);
            else
                sort.TriD(n);
            referenceSort(reference, 1, 1, n, ascending);
            // Comparing the numbers checks the full permutation, so rows with equal keys must also
            // land exactly where the recursive sort puts them.
            QCOMPARE(column(mine, 0, n), column(reference, 0, n));
            // The keys must also be in order under Win1252::compare.
            for (int r = 2; r <= n; ++r) {
                const QByteArray a = mine.cell(1, r - 1);
                const QByteArray b = mine.cell(1, r);
                QVERIFY(ascending ? Win1252::compare(a, b) <= 0 : Win1252::compare(a, b) >= 0);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestRecordSort)
#include "tst_recordsort.moc"
