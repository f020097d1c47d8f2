/*
 * Tests that TextExport writes records as text lines. Each test builds a RecordStore with
 * setCell(column, row, value) and writes it through a QBuffer or a file, then compares the bytes
 * or the error message. Records are rows 1..nbFiches and fields are columns 1..nbChamps. Values
 * are joined by the separator with no quoting, and each line ends in CR LF. Other tests check the
 * name chosen for the output file, the errors when a device or file refuses the bytes, and that a
 * failed writeFile leaves the earlier file as it was.
 */
#include "cardfile/RecordStore.h"
#include "formats/TextExport.h"
#include "formats/TextImport.h"

#include "FileSizeLimit.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using TestSupport::readFile;

// Three records of three fields, with the field names and record numbers
// that must not be written.
RecordStore threeRecords()
{
    RecordStore store;
    const QList<QList<QByteArray>> records {
        { "Dupont", "Jean", "Paris" },
        { "Martin", "", "Lyon" },
        { "Dur\xE9", "L\xE9o", "N\xEEmes" },
    };
    store.setCell(1, 0, "Nom");
    store.setCell(2, 0, "Pr\xE9nom");
    store.setCell(3, 0, "Ville");
    for (int r = 0; r < records.size(); ++r) {
        store.setCell(0, r + 1, QByteArray::number(r + 1));
        for (int c = 0; c < 3; ++c)
            store.setCell(c + 1, r + 1, records[r][c]);
    }
    return store;
}

// Returns the bytes written, or "failed: " followed by the error on failure. A failing export then
// shows its message in the QCOMPARE output instead of comparing as empty or partial bytes.
QByteArray exported(const RecordStore &store, int nbFiches, int nbChamps, char separator)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!TextExport::write(&buffer, store, nbFiches, nbChamps, separator, &error))
        return "failed: " + error.toUtf8();
    return buffer.data();
}

// A device that takes no byte, as a full disk.
class FailDevice : public QIODevice
{
protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Every write fails with an error string set. deviceThatRefusesTheBytes expects the export's
    // message to end with this string after its own prefix.
    qint64 writeData(const char *, qint64) override
    {
        setErrorString(QStringLiteral("disque plein"));
        return -1;
    }
};

} // namespace

class TestTextExport : public QObject
{
    Q_OBJECT

private slots:
    void bytes_data()
    {
        QTest::addColumn<int>("nbFiches");
        QTest::addColumn<int>("nbChamps");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("tab")
            << 3 << 3 << '\t'
            << QByteArray("Dupont\tJean\tParis\r\nMartin\t\tLyon\r\nDur\xE9\tL\xE9o\tN\xEEmes\r\n");
        QTest::newRow("semicolon")
            << 2 << 3 << ';' << QByteArray("Dupont;Jean;Paris\r\nMartin;;Lyon\r\n");
        // With one field, no separator is written at all, not even a trailing one.
        QTest::newRow("first field only") << 2 << 1 << ';' << QByteArray("Dupont\r\nMartin\r\n");
        // Zero fields still gives one CR LF per record, so three records give three empty lines.
        QTest::newRow("no field: empty lines") << 3 << 0 << ';' << QByteArray("\r\n\r\n\r\n");
        // Zero records writes nothing, not even a line end.
        QTest::newRow("no record") << 0 << 3 << '\t' << QByteArray();
    }

    void bytes()
    {
        QFETCH(int, nbFiches);
        QFETCH(int, nbChamps);
        QFETCH(char, separator);
        QFETCH(QByteArray, text);
        QCOMPARE(exported(threeRecords(), nbFiches, nbChamps, separator), text);
    }

    // The text goes out through a buffer of 64 KiB: lines across its end,
    // values and lines larger than it, free rows between records.
    void largeTexts_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("fields");
        QTest::addColumn<int>("longValue");
        QTest::addColumn<int>("nbChamps");
        // With 5000 lines of about 13 bytes each, line ends fall on and across many 64 KiB buffer
        // boundaries.
        QTest::newRow("lines across the buffer's end") << 5000 << 3 << 0 << 3;
        QTest::newRow("a value larger than the buffer") << 40 << 3 << 100000 << 3;
        QTest::newRow("a value of the buffer's size") << 40 << 3 << 65536 << 3;
        // nbChamps of 4 over 3 filled fields adds an empty last field, so every line ends with a
        // separator.
        QTest::newRow("a value one byte short of it") << 40 << 3 << 65535 << 4;
        // Only columns 1 and 2 are set, so each line is two values followed by 69998 separators
        // for the empty columns. That single line is longer than the buffer.
        QTest::newRow("more empty fields than the buffer holds") << 3 << 2 << 0 << 70000;
        QTest::newRow("every other row free") << 3000 << 4 << 0 << 5;
        // Each line holds 5000 values of the form "vR.C" plus separators, which comes to roughly
        // 40 KiB to 50 KiB per line.
        QTest::newRow("rows of short values wider than the buffer") << 12 << 5000 << 0 << 5000;
        QTest::newRow("a value longer than sixteen bytes after a short one")
            << 3000 << 4 << 40 << 4;
    }

    void largeTexts()
    {
        QFETCH(int, rows);
        QFETCH(int, fields);
        QFETCH(int, longValue);
        QFETCH(int, nbChamps);
        RecordStore store;
        for (int r = 1; r <= rows; ++r) {
            // The "every other row free" tag leaves even rows unset. The expected text below still
            // loops over every row, so a free row is written as a line of empty fields.
            if (QByteArray(QTest::currentDataTag()).startsWith("every") && r % 2 == 0)
                continue;
            for (int c = 1; c <= fields; ++c) {
                // Only the middle row's second field is long. For example, rows = 40 puts it in
                // row 20.
                const bool isLong = longValue > 0 && r == rows / 2 && c == 2;
                store.setCell(c, r,
                    isLong ? QByteArray(longValue, 'L')
                           : "v" + QByteArray::number(r) + "." + QByteArray::number(c));
            }
        }
        QByteArray expected;
        for (int r = 1; r <= rows; ++r) {
            // Each expected line joins columns 1..nbChamps with ';'. Unset cells read back as
            // empty, which yields the runs of separators. std::max only matters for nbChamps below
            // 1, which no row here uses.
            for (int c = 1; c <= std::max(nbChamps, 1); ++c)
                expected += (c > 1 ? ";" : "") + store.cell(c, r);
            expected += "\r\n";
        }
        QCOMPARE(exported(store, rows, nbChamps, ';'), expected);
    }

    void valuesAreWrittenUnchanged()
    {
        RecordStore store;
        store.setCell(1, 1, "a;b");
        store.setCell(2, 1, "\"q\"");
        store.setCell(3, 1, "x\ny");
        // Separators, quotes and line breaks inside values go out as they are, with no quoting or
        // escaping.
        QCOMPARE(exported(store, 1, 3, ';'), QByteArray("a;b;\"q\";x\ny\r\n"));

        // Read back, the separator inside a value moves the values after it
        // one field to the right, and a line break ends the record there.
        QBuffer buffer;
        buffer.setData(exported(store, 1, 3, ';'));
        buffer.open(QIODevice::ReadOnly);
        TextImport import(';');
        QVERIFY(import.load(&buffer));
        RecordStore back;
        // appendTo asks for 4 fields from row 1 and gets 2 records. The first is "a;b;\"q\";x" and
        // the second is "y".
        QCOMPARE(import.appendTo(back, 1, 4), 2);
        QCOMPARE(back.cell(1, 1), QByteArray("a"));
        QCOMPARE(back.cell(2, 1), QByteArray("b"));
        QCOMPARE(back.cell(3, 1), QByteArray("\"q\""));
        QCOMPARE(back.cell(4, 1), QByteArray("x"));
        QCOMPARE(back.cell(1, 2), QByteArray("y"));
    }

    // By the first four rows, an extension is added only when the name has none: index 0 gives
    // ".txt" and index 1 gives ".csv". A name that already ends in an extension is kept, even one
    // matching the other type.
    void fileName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("written");
        QTest::newRow("tab type") << "/d/liste" << 0 << "/d/liste.txt";
        QTest::newRow("semicolon type") << "/d/liste" << 1 << "/d/liste.csv";
        QTest::newRow("name with an extension") << "/d/liste.old" << 0 << "/d/liste.old";
        QTest::newRow("other type's extension") << "/d/liste.txt" << 1 << "/d/liste.txt";
        QTest::newRow("dot in a folder") << "/d.v/liste" << 1 << "/d.v/liste";
    }

    void fileName()
    {
        QFETCH(QString, chosen);
        QFETCH(int, filterIndex);
        QFETCH(QString, written);
        QCOMPARE(TextExport::fileName(chosen, filterIndex), written);
    }

    void deviceThatRefusesTheBytes()
    {
        FailDevice device;
        device.open(QIODevice::WriteOnly);
        QString error;
        QVERIFY(!TextExport::write(&device, threeRecords(), 3, 3, ';', &error));
        // The device's own error string follows the export's fixed message.
        QCOMPARE(error, QStringLiteral("Impossible d'écrire les fiches : disque plein"));
    }

    void filesThatCannotBeCreated()
    {
        // The folder "dossier" exists so a path naming it can be tried as a target file.
        TestSupport::TempCurrentDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dossier")));
        QString error;
        const QString inMissing = dir.file(QStringLiteral("absent/liste.txt"));
        // The parent folder "absent" does not exist. The message names both the file and that
        // folder with native separators.
        QVERIFY(!TextExport::writeFile(inMissing, threeRecords(), 3, 3, ';', &error));
        QCOMPARE(error,
            QStringLiteral("Impossible de créer le fichier %1 : le dossier %2 n'existe pas")
                .arg(QDir::toNativeSeparators(inMissing),
                    QDir::toNativeSeparators(dir.file(QStringLiteral("absent")))));
        const QString folder = dir.file(QStringLiteral("dossier"));
        QVERIFY(!TextExport::writeFile(folder, threeRecords(), 3, 3, ';', &error));
        QCOMPARE(error,
            QStringLiteral("Impossible de créer le fichier %1 : un dossier porte ce nom")
                .arg(QDir::toNativeSeparators(folder)));
        // The failed attempt leaves the folder in place.
        QVERIFY(QFileInfo(folder).isDir());
    }

    void failedWriteKeepsTheOldFile()
    {
        TestSupport::TempCurrentDir dir;
        const QString path = dir.file(QStringLiteral("liste.csv"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("ancien\r\n");
        }
        RecordStore big;
        // 2000 lines of 100 bytes plus CR LF come to about 204000 bytes, far past the 8 KiB the
        // limit allows, so the write must fail partway.
        for (int r = 1; r <= 2000; ++r)
            big.setCell(1, r, QByteArray(100, 'x'));

        // Files may grow to 8 KiB only for the time of the export.
        QString error;
        bool written = false;
        {
            // The limit is scoped to this block, so later writes and reads run without it.
            FileSizeLimit limit(8192);
            written = TextExport::writeFile(path, big, 2000, 1, ';', &error);
        }

        QVERIFY(!written);
        QVERIFY2(error.startsWith(QStringLiteral("Impossible d'écrire le fichier %1 : ")
                                      .arg(QDir::toNativeSeparators(path))),
            qPrintable(error));
        QCOMPARE(readFile(path), QByteArray("ancien\r\n"));
        // The old contents are intact and no other file is left in the folder after the failure.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "liste.csv" });

        // A good export replaces it whole.
        QVERIFY(TextExport::writeFile(path, threeRecords(), 1, 2, ';', &error));
        // One record of two fields replaces the earlier contents entirely.
        QCOMPARE(readFile(path), QByteArray("Dupont;Jean\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestTextExport)
#include "tst_textexport.moc"
