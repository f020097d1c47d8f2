/*
 * Tests the record-file reader and writer, and the mask-file line reader and writer, against exact
 * bytes. A record file starts with a width line of 3-hex-digit groups, one per column from 1, then
 * lines of a 4-hex-digit row, a 2-hex-digit column and the value; row 0 holds field names. The
 * written() and cells() helpers turn a RecordStore into bytes or into "col,row=value" strings, so
 * that whole files and whole stores compare in one QCOMPARE. Other tests call the break scanners
 * directly at every offset, to cover each place a break can fall in a 16- or 64-byte block.
 */
#include "cardfile/RecordStore.h"
#include "formats/MaskFile.h"
#include "formats/RecordFile.h"
#include "formats/SeparatorScan.h"

#include "FailDevice.h"

#include <QBuffer>
#include <QTest>

#include <bit>
#include <cstdio>

namespace {

// A small card file: fields Nom and Ville, 124 and 80 pixels wide,
// records (Dupont, Paris) and (Martin, empty).
const QByteArray kExample = "07C050\r\n"
                            "000001Nom\r\n"
                            "000002Ville\r\n"
                            "000101Dupont\r\n"
                            "000102Paris\r\n"
                            "000201Martin\r\n";

// A failed write only logs a warning and still returns the bytes taken so far, so a failure shows
// up as a mismatch in the caller's QCOMPARE.
QByteArray written(const RecordStore &store, int nbFiches)
{
    // With no array given, the buffer owns its own QByteArray, which data() returns once writing
    // ends.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!RecordFile::write(&buffer, store, nbFiches, &error))
        qWarning() << error;
    return buffer.data();
}

// Every cell of rows 0..lastRow and columns 0..lastCol, as "col,row=value"
// lines, for comparing whole stores in one go.
QStringList cells(const RecordStore &store, int lastRow, int lastCol)
{
    // An empty cell and an unset cell both read as an empty QByteArray, so both are left out;
    // column 0 holds the record numbers the reader fills in.
    QStringList out;
    for (int r = 0; r <= lastRow; ++r) {
        for (int c = 0; c <= lastCol; ++c) {
            const QByteArray v = store.cell(c, r);
            if (!v.isEmpty())
                out << QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(QString::fromLatin1(v));
        }
    }
    return out;
}

} // namespace

class TestRecordFile : public QObject
{
    Q_OBJECT

private slots:
    // The width line "07C050" holds one group per column from 1 to colCount-1: column 1 was given
    // no width and is written as the default 124 (07C), column 2 as 80 (050).
    void exampleIsWrittenByteForByte()
    {
        RecordStore store;
        store.setColCount(3);
        store.setColWidth(2, 80);
        store.setCell(1, 0, "Nom");
        store.setCell(2, 0, "Ville");
        store.setCell(0, 1, "1");
        store.setCell(1, 1, "Dupont");
        store.setCell(2, 1, "Paris");
        store.setCell(1, 2, "Martin");
        QCOMPARE(written(store, 2), kExample);
    }

    void exampleIsRead()
    {
        RecordStore store;
        // The file has no column 00 lines, yet the reader writes each record's number into column
        // 0, as "0,2=2" shows.
        QCOMPARE(RecordFile::parse(kExample, &store), 2);
        QCOMPARE(cells(store, 3, 3),
            QStringList({ "1,0=Nom", "2,0=Ville", "0,1=1", "1,1=Dupont", "2,1=Paris", "0,2=2",
                "1,2=Martin" }));
        QCOMPARE(store.colWidth(1), 124);
        QCOMPARE(store.colWidth(2), 80);
    }

    void readsWhatItCan_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("nbFiches");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<int>>("widths"); // columns 1, 2, 3

        // 124 is the width of any column that the width line gives no valid group.
        const QList<int> plain { 124, 124, 124 };
        QTest::newRow("empty file") << QByteArray() << 1 << QStringList() << plain;
        QTest::newRow("width line only")
            << QByteArray("0C8\r\n") << 1 << QStringList() << QList<int> { 200, 124, 124 };
        // "0c8" reads as 200 and "07f" as 127; "000a1f" is row 10, column 31, so the count is 10.
        QTest::newRow("lower-case digits")
            << QByteArray("0c807f\r\n000a1fx\r\n") << 10 << QStringList({ "0,10=10", "31,10=x" })
            << QList<int> { 200, 127, 124 };
        // The whole file is one width line: XYZ is no hex and leaves column 2 at 124, while the
        // third group, 050, still goes to column 3.
        QTest::newRow("bad width group keeps its column")
            << QByteArray("0C8XYZ050") << 1 << QStringList() << QList<int> { 200, 124, 80 };
        // A last group of only two digits still counts: "50" gives 80 for column 2.
        QTest::newRow("short last width group")
            << QByteArray("0C850") << 1 << QStringList() << QList<int> { 200, 80, 124 };
        // The skipped lines, in order: too short, a non-hex digit, a leading space, column 00 and
        // an empty value; only "ok" remains, with record count 1.
        QTest::newRow("malformed lines skipped one by one")
            << QByteArray("\r\n00010\r\n0001G1bad\r\n000101ok\r\n 00101bad\r\n000100zero\r\n"
                          "\r\n000102\r\n")
            << 1 << QStringList({ "0,1=1", "1,1=ok" }) << plain;
        QTest::newRow("rows past 3FFF dropped")
            << QByteArray("\r\n3FFF01last\r\n400001out\r\nFFFF01out\r\n") << 16383
            << QStringList({ "0,16383=16383", "1,16383=last" }) << plain;
        // An empty value sets no cell but still raises the count, to 7 here.
        QTest::newRow("empty value still makes a record")
            << QByteArray("\r\n000101a\r\n000702\r\n") << 7
            << QStringList({ "0,1=1", "1,1=a", "0,7=7" }) << plain;
        QTest::newRow("LF, CR and a last line without a break")
            << QByteArray("07C\n000101a\r000102b\r\n000201c") << 2
            << QStringList({ "0,1=1", "1,1=a", "2,1=b", "0,2=2", "1,2=c" }) << plain;
        QTest::newRow("column beyond 32 loaded") << QByteArray("\r\n000121far\r\n") << 1
                                                 << QStringList({ "0,1=1", "33,1=far" }) << plain;
        QTest::newRow("byte-order mark before the width line")
            << QByteArray("\xEF\xBB\xBF"
                          "0C8050\r\n000101a\r\n")
            << 1 << QStringList({ "0,1=1", "1,1=a" }) << QList<int> { 200, 80, 124 };
        // A later line for the same cell overwrites the earlier value, and an empty value clears
        // the cell.
        QTest::newRow("later line for a cell wins") << QByteArray("\r\n000101a\r\n000101b\r\n") << 1
                                                    << QStringList({ "0,1=1", "1,1=b" }) << plain;
        QTest::newRow("an empty line empties its cell, the last one too")
            << QByteArray("\r\n000103c\r\n000101a\r\n000102b\r\n000103\r\n000102\r\n") << 1
            << QStringList({ "0,1=1", "1,1=a" }) << plain;
        QTest::newRow("a row's lines split by another row's")
            << QByteArray("\r\n000102c\r\n000101a\r\n000201b\r\n000101\r\n000103d\n") << 2
            << QStringList({ "0,1=1", "2,1=c", "3,1=d", "0,2=2", "1,2=b" }) << plain;
        QTest::newRow("last column FF and last row")
            << QByteArray("\r\n3FFFFFz\r\n3FFF01a\r\n0001FFy") << 16383
            << QStringList({ "0,1=1", "255,1=y", "0,16383=16383", "1,16383=a", "255,16383=z" })
            << plain;
    }

    // parse() returns the highest record row seen, which may exceed the number of rows that have
    // cells.
    void readsWhatItCan()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, nbFiches);
        QFETCH(QStringList, expected);
        QFETCH(QList<int>, widths);
        RecordStore store;
        QCOMPARE(RecordFile::parse(file, &store), nbFiches);
        QCOMPARE(cells(store, store.usedRowLimit() - 1, 255), expected);
        for (int c = 1; c <= 3; ++c)
            QCOMPARE(store.colWidth(c), widths.at(c - 1));
    }

    // Forty groups of "001" are given; only the first 32 are read, so column 33 stays at the
    // default.
    void atMost32WidthsAreRead()
    {
        RecordStore store;
        RecordFile::parse(QByteArray("001").repeated(40), &store);
        QCOMPARE(store.colWidth(32), 1);
        QCOMPARE(store.colWidth(33), 124);
    }

    // Long, accented and huge values, columns beyond the fields (cells the
    // mask does not show) and blank trailing records: everything that was in
    // the records comes back.
    void roundTrip()
    {
        // Width 4095 is FFF, the largest that three hex digits can hold.
        RecordStore store;
        store.setColCount(4);
        store.setColWidth(1, 300);
        store.setColWidth(3, 4095);
        // The bytes include ';', a tab and quotes, so the check shows that values are kept as raw
        // bytes with no quoting.
        const QByteArray accented("\xC9t\xE9 \x80 \xFF\x81\x8D\x90 ;\t\"'");
        const QByteArray long300 = QByteArray("abcdefghij").repeated(30);
        const QByteArray huge = QByteArray("0123456789").repeated(10000);
        store.setCell(1, 0, "Nom");
        store.setCell(2, 0, "Image");
        store.setCell(3, 0, "Ville");
        store.setCell(1, 1, accented);
        store.setCell(2, 2, long300);
        store.setCell(3, 3, huge);
        store.setCell(1, 4, " ");
        store.setCell(4, 4, "beyond the fields");
        store.setCell(0x20, 0, "Pays");
        store.setCell(0x20, 2, "France");
        // Records 5 and 6 are blank.
        const QByteArray file = written(store, 6);
        QVERIFY(file.contains("\r\n000404beyond the fields\r\n"));

        RecordStore back;
        QCOMPARE(RecordFile::parse(file, &back), 4);
        QCOMPARE(back.cell(1, 1), accented);
        QCOMPARE(back.cell(2, 2), long300);
        QCOMPARE(back.cell(3, 3), huge);
        QCOMPARE(back.cell(1, 4), QByteArray(" "));
        QCOMPARE(back.cell(4, 4), QByteArray("beyond the fields"));
        QCOMPARE(back.cell(0x20, 0), QByteArray("Pays"));
        QCOMPARE(back.cell(0x20, 2), QByteArray("France"));
        QCOMPARE(back.cell(3, 0), QByteArray("Ville"));
        QCOMPARE(back.cell(0, 3), QByteArray("3"));
        QCOMPARE(back.colWidth(1), 300);
        QCOMPARE(back.colWidth(2), 124);
        QCOMPARE(back.colWidth(3), 4095);
        // The width line depends on colCount, so the original's 4 columns are set again before the
        // bytes are compared.
        back.setColCount(4);
        QCOMPARE(written(back, 4), file);
    }

    // A full card file costs its own bytes, 8 bytes a cell, 24 a row and
    // little more: its cells point into the bytes read.
    void fullFileCostsItsBytesAndEightPerCell()
    {
        QByteArray file = "07C\r\n";
        char head[8];
        for (int r = 1; r <= RecordStore::MaxRecords; ++r) {
            for (int c = 1; c <= 32; ++c) {
                // "%04X%02X" makes 6 characters plus a NUL, which fits in head[8]; only the 6 are
                // appended.
                std::snprintf(head, sizeof head, "%04X%02X", r, c);
                file += QByteArray(head, 6) + "Valeur" + QByteArray::number(r * c) + "\r\n";
            }
        }
        // As read from a file: no room beside the bytes.
        file.squeeze();
        RecordStore store;
        QCOMPARE(RecordFile::parse(file, &store), RecordStore::MaxRecords);
        QCOMPARE(store.cell(32, 16383), QByteArray("Valeur") + QByteArray::number(16383 * 32));
        // 33 columns a record: the 32 values plus the record number in column 0.
        const size_t cells = size_t(RecordStore::MaxRecords) * 33;
        QVERIFY2(store.heapBytes()
                < size_t(file.size()) + 8 * cells + 24 * RecordStore::RowCount + 64 * 1024,
            QByteArray::number(quint64(store.heapBytes())).constData());
        // With two columns the width line is the single group "07C", matching the file built
        // above.
        store.setColCount(2);
        QCOMPARE(written(store, RecordStore::MaxRecords), file);
    }

    void writesWhatALineCanHold()
    {
        RecordStore store;
        store.setColCount(3);
        store.setColWidth(1, 5000);
        store.setColWidth(2, 0);
        // Each CR and each LF becomes one space, so "\r\n" gives two spaces; width 5000 is written
        // as FFF and width 0 as 000.
        store.setCell(1, 1, "two\r\nlines\rand\nmore");
        // Column FF is the last whose number fits in its 2 digits.
        store.setCell(0xFF, 1, "last");
        // Column 0x100 needs three digits, so it is dropped and no line is written for it.
        store.setCell(0x100, 1, "no room");
        QCOMPARE(
            written(store, 1), QByteArray("FFF000\r\n000101two  lines and more\r\n0001FFlast\r\n"));
    }

    void writeFailureIsReported_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::newRow("nothing taken") << qint64(0);
        QTest::newRow("width line taken") << qint64(10);
        QTest::newRow("past the first buffer") << qint64(1200000);
    }

    void writeFailureIsReported()
    {
        QFETCH(qint64, limit);
        RecordStore store;
        // Each value is 130 bytes over about 16 000 rows, some 2 MB in all, so the 1 200 000-byte
        // limit falls well inside the output.
        for (int r = 1; r <= 20000 && r < RecordStore::RowCount; ++r)
            store.setCell(1, r, QByteArray("value number ").repeated(10));
        FailDevice device(limit);
        QString error;
        QVERIFY(!RecordFile::write(&device, store, RecordStore::MaxRecords, &error));
        QCOMPARE(error, QStringLiteral("l'écriture a échoué"));

        FailDevice maskDevice(limit);
        error.clear();
        // The mask is 1000 lines of 2000 bytes each, so every limit case also fails partway
        // through the mask.
        QVERIFY(!MaskFile::write(&maskDevice,
            QList<QByteArray>(1000, QByteArray("TEdit 00A000380A0Nom").repeated(100)), &error));
        QCOMPARE(error, QStringLiteral("l'écriture a échoué"));
    }

    void unreadableDeviceIsReported()
    {
        // The buffer is never opened, so both readers must fail and the record reader must give a
        // message.
        QBuffer closed;
        RecordStore store;
        int nbFiches = 0;
        QString error;
        QVERIFY(!RecordFile::read(&closed, &store, &nbFiches, &error));
        QVERIFY(!error.isEmpty());
        QList<QByteArray> lines;
        QVERIFY(!MaskFile::read(&closed, &lines, &error));
    }

    void maskLines_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("empty") << QByteArray() << QList<QByteArray>();
        QTest::newRow("CR LF, final break")
            << QByteArray("a\r\nb\r\n") << QList<QByteArray> { "a", "b" };
        QTest::newRow("LF") << QByteArray("a\nb\n") << QList<QByteArray> { "a", "b" };
        QTest::newRow("CR") << QByteArray("a\rb\r") << QList<QByteArray> { "a", "b" };
        QTest::newRow("no final break") << QByteArray("a\r\nb") << QList<QByteArray> { "a", "b" };
        // A CR LF pair is one break, but CR CR and LF LF are two, so each doubled break keeps an
        // empty line.
        QTest::newRow("mixed, empty lines kept")
            << QByteArray("a\r\rb\n\nc\r\n\r\n") << QList<QByteArray> { "a", "", "b", "", "c", "" };
        QTest::newRow("byte-order mark is no part of the first line")
            << QByteArray("\xEF\xBB\xBFTEdit 00A000380A0Nom\r\nb")
            << QList<QByteArray> { "TEdit 00A000380A0Nom", "b" };
        QTest::newRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << QList<QByteArray>();
        QTest::newRow("tab and accents kept")
            << QByteArray("TLabel 0028003C\xC9t\xE9\t0A\r\n")
            << QList<QByteArray> { "TLabel 0028003C\xC9t\xE9\t0A" };
    }

    void maskLines()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<QByteArray>, lines);
        QBuffer in(&file);
        in.open(QIODevice::ReadOnly);
        QList<QByteArray> got;
        QString error;
        QVERIFY(MaskFile::read(&in, &got, &error));
        QCOMPARE(got, lines);

        // The writer ends every line, the last one too, with CR LF, so reading and then writing
        // turns any break style into CR LF.
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(MaskFile::write(&out, lines, &error));
        QByteArray expected;
        for (const QByteArray &line : lines)
            expected += line + "\r\n";
        QCOMPARE(out.data(), expected);
    }

    // Line ends are looked for 16 bytes at a time: a break is found, and
    // written as a space, wherever it falls in a line of any length.
    void breaksFoundAtEveryPosition()
    {
        // Lengths up to 40 put the single break at every offset of the first three 16-byte blocks.
        for (int length = 1; length <= 40; ++length) {
            for (int at = 0; at < length; ++at) {
                for (const char brk : { '\r', '\n' }) {
                    QByteArray text(length, 'x');
                    text[at] = brk;
                    const QList<QByteArray> lines = MaskFile::parse(text);
                    // A break at the last byte adds no empty line after it, so only the part
                    // before it remains.
                    const QList<QByteArray> expected = at + 1 < length
                        ? QList<QByteArray> { text.left(at), text.mid(at + 1) }
                        : QList<QByteArray> { text.left(at) };
                    QCOMPARE(lines, expected);

                    QBuffer out;
                    out.open(QIODevice::WriteOnly);
                    QString error;
                    QVERIFY(MaskFile::write(&out, { text }, &error));
                    // Inside one line given to the writer, a CR or LF is written as a space, so
                    // the line stays a single line in the file.
                    QCOMPARE(out.data(), QByteArray(text).replace(brk, ' ') + "\r\n");
                }
            }
        }
    }

    // Line breaks are looked for 64 bytes at a time: with values of every
    // length from 0 to 70, each break falls at every place of a block, a
    // CR LF split between two blocks included.
    void valuesOfEveryLength_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR") << QByteArray("\r");
    }

    void valuesOfEveryLength()
    {
        QFETCH(QByteArray, lineEnd);
        // "007" sets column 1's width to 7, as checked at the end.
        QByteArray text = "007" + lineEnd;
        for (int row = 1; row <= 71; ++row) {
            // Row r gets a value of r-1 letters, from 0 to 70, so the line lengths shift each
            // following break across the 64-byte blocks.
            text += QByteArray::number(row, 16).rightJustified(4, '0').toUpper() + "01"
                + QByteArray(row - 1, char('a' + row % 26)) + lineEnd;
            // The "+" in column 2 gives every row a non-empty cell, even row 1, whose column 1
            // value is empty.
            text += QByteArray::number(row, 16).rightJustified(4, '0').toUpper() + "02+" + lineEnd;
        }
        RecordStore store;
        QCOMPARE(RecordFile::parse(text, &store), 71);
        for (int row = 1; row <= 71; ++row) {
            QCOMPARE(store.cell(1, row), QByteArray(row - 1, char('a' + row % 26)));
            QCOMPARE(store.cell(2, row), QByteArray("+"));
        }
        QCOMPARE(store.colWidth(1), 7);
    }

    // One break is found for each line, wherever it falls in the blocks:
    // the LF of a CR LF split between two blocks is no line of its own.
    void lineBreaksAtEveryPlace()
    {
        for (const char *brk : { "\r\n", "\r", "\n" }) {
            for (int at = 0; at < 140; ++at) {
                // Each text is 140 bytes plus the break, so it spans three 64-byte blocks, the
                // last one partial; the scan is given the end so that it stops there.
                const QByteArray text = QByteArray(at, 'x') + brk + QByteArray(139 - at, 'y');
                const char *const end = text.constData() + text.size();
                LineBreakScan scan(end);
                QList<qsizetype> found;
                for (const char *block = text.constData(); block < end; block += 64) {
                    // Each set bit marks one break at block + bit index; bits &= bits - 1 clears
                    // the lowest bit, so each break is counted once.
                    for (quint64 bits = scan.breaks(block); bits != 0; bits &= bits - 1)
                        found.append(block + std::countr_zero(bits) - text.constData());
                }
                // For CR LF only the CR's offset is expected, even when the LF starts the next
                // block.
                QCOMPARE(found, QList<qsizetype> { at });
            }
        }
    }

    // Cells read from a file point into the bytes the store keeps; no value
    // handed out may depend on them.
    void cellsNeverOutliveTheKeptBytes()
    {
        // The store lives on the heap so that it can be destroyed while the value taken from it
        // and the copy made of it are still checked.
        auto store = std::make_unique<RecordStore>();
        RecordFile::parse(kExample, store.get());
        const QByteArray dupont = store->cell(1, 1);
        RecordStore copy = *store;
        store->setCell(2, 1, "Lyon");
        QCOMPARE(store->cell(2, 1), QByteArray("Lyon"));
        QCOMPARE(store->cell(1, 2), QByteArray("Martin"));
        store->clear();
        store.reset();
        QCOMPARE(dupont, QByteArray("Dupont"));
        QCOMPARE(copy.cell(2, 1), QByteArray("Paris"));
        // Once row 1 is removed, the old row 2 moves up with its number: column 0 still reads "2",
        // not a new number.
        copy.removeRow(1, 2);
        QCOMPARE(copy.cell(1, 1), QByteArray("Martin"));
        QCOMPARE(copy.cell(0, 1), QByteArray("2"));
    }
};

QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
