/*
 * Checks RecordFind, which tells whether a cell holds a text and finds the next matching row in
 * one column. Also checks RecordReplace::run, which walks the matching rows of a column, asks a
 * callback what to do with each one and reports what it replaced. A RecordStore serves as the card
 * file: rows from 1 hold records, and row 0 holds field names. fill writes each key into both
 * columns 1 and 2, so column 2 shows that a replace touches only the searched column.
 */
#include "cardfile/RecordStore.h"
#include "operations/RecordFind.h"
#include "operations/RecordReplace.h"

#include <QTest>

namespace {

using Answer = RecordReplace::Answer;

// Column 1 holds the keys given, column 2 a copy of them.
void fill(RecordStore &store, const QByteArrayList &cells)
{
    // Records start at row 1, because row 0 is kept for field names.
    for (int r = 0; r < cells.size(); ++r) {
        store.setCell(1, r + 1, cells[r]);
        store.setCell(2, r + 1, cells[r]);
    }
}

QByteArrayList column(const RecordStore &store, int col, int count)
{
    QByteArrayList values;
    for (int r = 1; r <= count; ++r)
        values.append(store.cell(col, r));
    return values;
}

} // namespace

// Declaring the metatype lets a list of answers be a test data column.
Q_DECLARE_METATYPE(RecordReplace::Answer)

class TestRecordFind : public QObject
{
    Q_OBJECT

private slots:
    void matches_data()
    {
        // The rows pin down how matching works: case is ignored for a to z only, the text may sit
        // anywhere in the cell, accented letters are compared as they are, and there is no
        // trimming and no wildcards. An empty text or an empty cell never matches.
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("found");
        QTest::newRow("same case") << QByteArray("Dupont") << QByteArray("Dupont") << true;
        QTest::newRow("small letters") << QByteArray("DUPONTEL") << QByteArray("dupont") << true;
        QTest::newRow("inside") << QByteArray("Rue des Lilas") << QByteArray("LILAS") << true;
        // At position 0 the match of "AAB" fails on the third byte. It must be tried again from
        // position 1, where "aab" is found.
        QTest::newRow("after a false start") << QByteArray("aaab") << QByteArray("AAB") << true;
        QTest::newRow("other text") << QByteArray("Martin") << QByteArray("dupont") << false;
        QTest::newRow("e is not \xC3\x89") << QByteArray("\xC9") << QByteArray("e") << false;
        QTest::newRow("\xC3\xA9 is not \xC3\x89")
            << QByteArray("\xE9t\xE9") << QByteArray("\xC9") << false;
        QTest::newRow("\xC3\xA9 itself") << QByteArray("d\xE9j\xE0") << QByteArray("\xE9J") << true;
        QTest::newRow("longer than the cell") << QByteArray("abc") << QByteArray("abcd") << false;
        QTest::newRow("empty text") << QByteArray("abc") << QByteArray() << false;
        QTest::newRow("empty cell") << QByteArray() << QByteArray("a") << false;
        QTest::newRow("no trimming") << QByteArray("ab") << QByteArray(" ab") << false;
        QTest::newRow("no wildcards") << QByteArray("abc") << QByteArray("a*") << false;
    }

    void matches()
    {
        QFETCH(QByteArray, cell);
        QFETCH(QByteArray, text);
        QFETCH(bool, found);
        QCOMPARE(RecordFind(text).matches(cell), found);
    }

    // findNext takes the column, the first row to look at and the last row. Row 0 is skipped even
    // when its field name matches, so starting at 0 finds row 1. Starting at 2 finds row 2 itself,
    // starting at 3 finds nothing, and a first row past the last one finds nothing.
    void findNextLooksAtOneColumnOnward()
    {
        RecordStore store;
        store.setCell(1, 0, "Dupont"); // a field name is no record
        fill(store, { "Dupont", "DUPONTEL", "Martin" });
        store.setCell(3, 3, "dupont"); // another column
        const RecordFind find("dupont");
        QCOMPARE(find.findNext(store, 1, 0, 3), 1);
        QCOMPARE(find.findNext(store, 1, 2, 3), 2);
        QCOMPARE(find.findNext(store, 1, 3, 3), 0);
        QCOMPARE(find.findNext(store, 1, 2, 1), 0);
        // In column 3, only row 3 matches.
        QCOMPARE(find.findNext(store, 3, 1, 3), 3);
        // Rows above the records are not searched.
        store.setCell(1, 10, "Dupont");
        QCOMPARE(find.findNext(store, 1, 3, 5), 0);
        // An empty search text finds nothing, even when matches lie in range.
        QCOMPARE(RecordFind(QByteArray()).findNext(store, 1, 1, 10), 0);
    }

    void replaceAnswers_data()
    {
        // The ask callback takes answers in order. after is column 1 once the walk ends, asked is
        // the number of questions, and currentRow is the row left current. For "Non, OK, Annuler":
        // row 1 is kept, and row 2 "Rose" holds no "li" and is not asked about. Row 3 becomes
        // "Roses" as a whole cell, and Annuler at row 4 stops the walk with that row current. Tout
        // replaces the rest without asking.
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QByteArrayList>("after");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("currentRow");

        // Rows 1, 3 and 4 match "li"; row 2 does not.
        QTest::newRow("Non, OK, Annuler")
            << QList<Answer> { Answer::Non, Answer::Ok, Answer::Annuler }
            << QByteArrayList { "Lilas", "Rose", "Roses", "Lis" } << 3 << 4;
        QTest::newRow("Tout at the first")
            << QList<Answer> { Answer::Tout }
            << QByteArrayList { "Roses", "Rose", "Roses", "Roses" } << 1 << 4;
        QTest::newRow("OK, then Tout")
            << QList<Answer> { Answer::Ok, Answer::Tout }
            << QByteArrayList { "Roses", "Rose", "Roses", "Roses" } << 2 << 4;
        QTest::newRow("Non to every one")
            << QList<Answer> { Answer::Non, Answer::Non, Answer::Non }
            << QByteArrayList { "Lilas", "Rose", "Oublie", "Lis" } << 3 << 4;
        QTest::newRow("Annuler at once")
            << QList<Answer> { Answer::Annuler }
            << QByteArrayList { "Lilas", "Rose", "Oublie", "Lis" } << 1 << 1;
    }

    void replaceAnswers()
    {
        QFETCH(QList<Answer>, answers);
        QFETCH(QByteArrayList, after);
        QFETCH(int, asked);
        QFETCH(int, currentRow);
        RecordStore store;
        fill(store, { "Lilas", "Rose", "Oublie", "Lis" });
        // The walk starts from row 1 whatever row is current, as the first question shows.
        store.setRow(2);
        QList<QByteArray> questions;
        QList<int> rowsAsked;
        QList<int> rowsReplaced;
        const RecordReplace::Outcome outcome = RecordReplace::run(
            store, 1, 4, "LI", "Roses",
            [&](const QByteArray &question) {
                questions.append(question);
                // The store is moved to each matching row before its question is asked.
                rowsAsked.append(store.row());
                return answers.takeFirst();
            },
            [&](int row) {
                // The replaced callback runs while the store is on the replaced row.
                QCOMPARE(store.row(), row);
                rowsReplaced.append(row);
            });
        QCOMPARE(column(store, 1, 4), after);
        QCOMPARE(questions.size(), asked);
        QCOMPARE(store.row(), currentRow);
        QCOMPARE(outcome.replaced, int(rowsReplaced.size()));
        // Other fields never change.
        QCOMPARE(column(store, 2, 4), QByteArrayList({ "Lilas", "Rose", "Oublie", "Lis" }));
        // The question shows the cell upper-cased and the replacement as given.
        QCOMPARE(questions.first(), QByteArray("Remplacer LILAS par Roses"));
        QCOMPARE(rowsAsked.first(), 1);
    }

    // Each row is visited once, so row 1, now "aa", is not matched again. "b" holds no a, and "ba"
    // is the second match. This run passes no replaced callback.
    void replacementHoldingTheTextIsNotMatchedAgain()
    {
        RecordStore store;
        fill(store, { "a", "b", "ba" });
        int asked = 0;
        const RecordReplace::Outcome outcome
            = RecordReplace::run(store, 1, 3, "A", "aa", [&](const QByteArray &) {
                  ++asked;
                  return Answer::Ok;
              });
        QCOMPARE(column(store, 1, 3), QByteArrayList({ "aa", "b", "aa" }));
        QCOMPARE(asked, 2);
        QCOMPARE(outcome.matches, 2);
    }

    // Only a to z are upper-cased in the question; the accented letter stays as it is.
    void questionShowsTheCellUpperCased()
    {
        RecordStore store;
        fill(store, { "Rue des Lilas", "caf\xE9 lilas" });
        QByteArrayList questions;
        RecordReplace::run(store, 1, 2, "lilas", "Roses", [&](const QByteArray &q) {
            questions.append(q);
            return Answer::Non;
        });
        QCOMPARE(questions,
            QByteArrayList(
                { "Remplacer RUE DES LILAS par Roses", "Remplacer CAF\xE9 LILAS par Roses" }));
    }

    // A text longer than every cell matches nothing: no question is asked, nothing changes, and
    // the current row stays 2.
    void noMatchAsksNothing()
    {
        RecordStore store;
        fill(store, { "abc", "def" });
        store.setRow(2);
        bool asked = false;
        const RecordReplace::Outcome outcome
            = RecordReplace::run(store, 1, 2, "abcdef", "x", [&](const QByteArray &) {
                  asked = true;
                  return Answer::Ok;
              });
        QVERIFY(!asked);
        QCOMPARE(outcome.matches, 0);
        QCOMPARE(store.row(), 2);
        QCOMPARE(column(store, 1, 2), QByteArrayList({ "abc", "def" }));
    }
};

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestRecordFind)
#include "tst_recordfind.moc"
