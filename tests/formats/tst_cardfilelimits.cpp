#include "cardfile/CardFile.h"
#include "cardfile/ElementMasque.h"
#include "cardfile/MaskDescription.h"
#include "cardfile/RecordStore.h"
#include "formats/CardFileIO.h"
#include "formats/MaskFile.h"
#include "formats/RecordFile.h"

#include "TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

// What a hostile card file can make Corvane read, keep and allocate.
namespace {

QList<QByteArray> readMask(const QByteArray &bytes, QString *error = nullptr)
{
    QByteArray copy = bytes;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    QList<QByteArray> lines;
    QString e;
    if (!MaskFile::read(&in, &lines, &e))
        lines = { "(refused)" };
    if (error)
        *error = e;
    return lines;
}

// The element a line reads as, in a comparable form.
QString parsed(const QByteArray &line)
{
    ElementMasque e;
    QString error;
    const auto result = ElementMasque::parse(line, e, &error);
    return QStringLiteral("%1 %2 %3 %4x%5 %6px %7")
        .arg(int(result))
        .arg(int(e.Genre))
        .arg(error)
        .arg(e.Largeur)
        .arg(e.Hauteur)
        .arg(e.Pixels.pixels.size())
        .arg(e.Pixels.isNull() ? 0 : e.Pixels.pixels.back());
}

// Hex pixels "0000FF" (red) for `count` pixels.
QByteArray redPixels(qsizetype count)
{
    return QByteArray("0000FF").repeated(count);
}

void makeSparseFile(const QString &path, qint64 size)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(size));
}

} // namespace

class TestCardFileLimits : public QObject
{
    Q_OBJECT

private slots:
    // A value of the largest length reads; one character more skips its
    // line, and the user is told how many were skipped.
    void recordValueLimit()
    {
        const QByteArray longest(RecordFile::MaxValueLength, 'a');
        const QByteArray file
            = "07C\r\n000101" + longest + "\r\n000102" + longest + "b\r\n" + "000201x\r\n";
        RecordStore store;
        int tooLong = -1;
        QCOMPARE(RecordFile::parse(file, &store, &tooLong), 2);
        QCOMPARE(tooLong, 1);
        QCOMPARE(store.cell(1, 1), longest);
        QCOMPARE(store.cell(2, 1), QByteArray());
        QCOMPARE(store.cell(1, 2), QByteArray("x"));

        TestSupport::TempCurrentDir dir;
        QFile records(dir.file("a.gwf"));
        QVERIFY(records.open(QIODevice::WriteOnly));
        records.write(file);
        records.close();
        QFile mask(dir.file("a.ecr"));
        QVERIFY(mask.open(QIODevice::WriteOnly));
        mask.write("TEdit 00A000380A0Nom\r\n");
        mask.close();
        CardFile card;
        QString message;
        QCOMPARE(
            CardFileIO::load(dir.file("a.gwf"), &card, &message), CardFileIO::LoadResult::Loaded);
        QCOMPARE(
            message, QStringLiteral("Une valeur de plus de 1 048 576 caractères n'a pas été lue."));
        QCOMPARE(RecordFile::tooLongText(3),
            QStringLiteral("3 valeurs de plus de 1 048 576 caractères n'ont pas été lues."));
    }

    // Files above 1 GiB are refused before anything is read (a sparse file
    // takes no room in the temporary folder).
    void filesAboveOneGigabyteAreRefused_data()
    {
        QTest::addColumn<QString>("big");
        QTest::newRow("record file") << "a.gwf";
        QTest::newRow("mask file") << "a.ecr";
    }

    void filesAboveOneGigabyteAreRefused()
    {
        QFETCH(QString, big);
        TestSupport::TempCurrentDir dir;
        makeSparseFile(dir.file("a.gwf"), 10);
        makeSparseFile(dir.file("a.ecr"), 0);
        makeSparseFile(dir.file(big), (qint64(1) << 30) + 1);
        CardFile card;
        QString message;
        QCOMPARE(
            CardFileIO::load(dir.file("a.gwf"), &card, &message), CardFileIO::LoadResult::Failed);
        QCOMPARE(message,
            QStringLiteral("Impossible de lire le fichier %1 : le fichier dépasse 1 Go").arg(big));
    }

    // Of a long mask line only what the reader uses is kept, and it reads
    // exactly as the whole line does.
    void longMaskLinesReadAsWhole_data()
    {
        QTest::addColumn<QByteArray>("line");
        const qsizetype over = ElementMasque::MaxLineData + 4096;
        QTest::newRow("picture of 2 MiB") << "TImage 00100010FFFFFF" + redPixels(over / 6);
        QTest::newRow("picture just at the limit")
            << "TImage 00100010FFFFFF" + redPixels((ElementMasque::MaxLineData - 14) / 6 + 1);
        QTest::newRow("label of 2 MiB")
            << "TLabel 00100010" + QByteArray(over, 'x') + "\t0A180000008Arial";
        QTest::newRow("huge token, then a position") << QByteArray(over, 'T') + " 00100010";
        QTest::newRow("huge token, then garbage") << QByteArray(over, 'T') + " zz";
        QTest::newRow("no space at all, hex") << QByteArray(over, 'A');
        QTest::newRow("no space at all") << QByteArray(over, 'x');
        QTest::newRow("a token of 70 characters") << QByteArray(70, 'T') + " 0010001012345";
    }

    void longMaskLinesReadAsWhole()
    {
        QFETCH(QByteArray, line);
        const QList<QByteArray> kept = readMask(line + "\r\nTImage 00100010\r\n");
        QCOMPARE(kept.size(), 2);
        QVERIFY(kept.at(0).size() <= ElementMasque::MaxLineData + 65);
        QCOMPARE(parsed(kept.at(0)), parsed(line));
        QCOMPARE(kept.at(1), QByteArray("TImage 00100010"));
    }

    // Lines are read in pieces of 64 KiB: a CR LF split between two pieces
    // is one break.
    void breakAcrossPieces()
    {
        for (qsizetype at = 65530; at < 65540; ++at) {
            const QByteArray file = QByteArray(at, 'x') + "\r\nb\r\n";
            QCOMPARE(readMask(file), (QList<QByteArray> { QByteArray(at, 'x'), "b" }));
        }
    }

    void maskLineCount()
    {
        QString error;
        const QByteArray line = "TShape 00100010100010001\r\n";
        QCOMPARE(readMask(line.repeated(MaskFile::MaxLines), &error).size(), MaskFile::MaxLines);
        QCOMPARE(readMask(line.repeated(MaskFile::MaxLines) + "x", &error),
            QList<QByteArray> { "(refused)" });
        QCOMPARE(error, QStringLiteral("le masque a plus de 65536 éléments"));
    }

    // A picture costs memory for the columns its data reaches, not for the
    // size it claims.
    void pictureMemoryFollowsItsData_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("4095 x 4095, one pixel")
            << QByteArray("TImage 00000000FFFFFF0000FF") << 4095 << 1;
        QTest::newRow("4095 x 4095, two characters")
            << QByteArray("TImage 00000000FFFFFFFF") << 4095 << 1;
        QTest::newRow("3 x 2, a column and a half")
            << "TImage 00000000003002" + redPixels(3) << 3 << 2;
        QTest::newRow("3 x 2, all of it and more")
            << "TImage 00000000003002" + redPixels(9) << 3 << 3;
        QTest::newRow("4095 x 4095 at the line limit")
            << "TImage 00000000FFFFFF" + redPixels(ElementMasque::MaxPicturePixels) << 4095 << 43;
    }

    void pictureMemoryFollowsItsData()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, width);
        QFETCH(int, columns);
        ElementMasque e;
        QCOMPARE(ElementMasque::parse(line, e, nullptr), ElementMasque::ParseResult::Element);
        QCOMPARE(e.Largeur, width);
        QCOMPARE(e.Pixels.width, columns);
        QCOMPARE(e.Pixels.pixels.size(), size_t(columns) * size_t(e.Hauteur));
        QCOMPARE(e.Pixels.pixel(0, 0), 0xFFFF0000u);
        // The pixels past the data are white.
        QCOMPARE(e.Pixels.pixels.back(),
            line.size() - 21 >= 6 * columns * e.Hauteur ? 0xFFFF0000u : MaskPicture::White);
    }

    // Beyond 8 388 608 pixels in all, further pictures come without their
    // pixels, and the user is told how many.
    void picturesOfOneMaskAreCapped()
    {
        // 2048 x 85 pixels a line (174 080): 48 lines fit, two do not.
        const QByteArray picture = "TImage 00000000800055" + redPixels(2048 * 85);
        QList<QByteArray> lines(50, picture);
        lines.insert(10, "TImage 00000000"); // an image field, no pixels
        const MaskDescription::Result mask = MaskDescription::read(lines);
        QVERIFY(mask.ok());
        QCOMPARE(mask.elements.size(), 51);
        QVERIFY(!mask.elements.at(48).Pixels.isNull());
        QVERIFY(mask.elements.at(49).Pixels.isNull());
        QVERIFY(mask.elements.at(50).Pixels.isNull());
        QCOMPARE(mask.elements.at(50).Genre, GenreElement::Image);
        QCOMPARE(mask.warning,
            QStringLiteral("Le masque contient trop d'images : 2 image(s) au-delà de 8 388 608 "
                           "pixels en tout ne sont pas affichées."));
        QCOMPARE(MaskDescription::read(lines.mid(0, 40)).warning, QString());
    }
};

QTEST_GUILESS_MAIN(TestCardFileLimits)
#include "tst_cardfilelimits.moc"
