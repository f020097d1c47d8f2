/*
 * Exercises PictureLoader::tryLoad on small pictures copied or built inside a temporary current
 * directory. It checks the decoded pixels, which image of an icon is chosen, the French error text
 * for unreadable or hostile files, and that CappedRead::readWhole sizes its buffer to the data
 * read. Each data-driven test has a _data function that adds rows and a body that reads them back
 * with QFETCH. Files are passed to tryLoad by bare name, so they are found in the temporary
 * directory.
 */
#include "formats/CappedRead.h"
#include "pictures/PictureLimits.h"
#include "pictures/PictureLoader.h"

#include "TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>
#include <unistd.h>

class TestPictureLoader : public QObject
{
    Q_OBJECT

private slots:
    // Every fixture is 3 x 2: red, green, blue over white, black, yellow
    // (the icon's bottom-right pixel is transparent).
    void loadsByExtension_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("transparentCorner");

        QTest::newRow("bitmap") << "rgb3x2.bmp"
                                << "a.bmp" << false;
        QTest::newRow("icon") << "rgb3x2.ico"
                              << "a.ico" << true;
        QTest::newRow("gif") << "rgb3x2.gif"
                             << "a.gif" << false;
        // Expected to load like the lowercase row, so the loader must match extensions without
        // regard to case.
        QTest::newRow("extension in capitals") << "rgb3x2.bmp"
                                               << "A.BMP" << false;
    }

    void loadsByExtension()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QFETCH(bool, transparentCorner);

        TestSupport::TempCurrentDir dir;
        // The fixture is copied under the row's name, because tryLoad picks the decoder from that
        // name's extension and not from the fixture's.
        QVERIFY(QFile::copy(TestSupport::dataPath("pictures/" + source), dir.file(name)));
        QImage image;
        QVERIFY(PictureLoader::tryLoad(name, &image));
        QCOMPARE(image.size(), QSize(3, 2));
        QCOMPARE(image.pixelColor(0, 0), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(1, 0), QColor(0, 255, 0));
        QCOMPARE(image.pixelColor(2, 0), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(0, 1), QColor(255, 255, 255));
        QCOMPARE(image.pixelColor(1, 1), QColor(0, 0, 0));
        // Only the alpha is compared here, since the colour channels of a fully transparent pixel
        // are not meaningful.
        QCOMPARE(qAlpha(image.pixel(2, 1)) == 0, transparentCorner);
        if (!transparentCorner)
            QCOMPARE(image.pixelColor(2, 1), QColor(255, 255, 0));
    }

    // An icon file holding 16 x 16, 48 x 48 and 32 x 32 shows its 32 x 32.
    void iconShowsAtIconSize()
    {
        TestSupport::TempCurrentDir dir;
        // The order puts 32 neither first nor largest, so a loader that took the first entry or
        // the biggest image would fail.
        const QList<int> sizes { 16, 48, 32 };
        QList<QByteArray> singles;
        for (int size : sizes) {
            QImage image(size, size, QImage::Format_ARGB32);
            // The red channel equals the side length, so the red of pixel (0, 0) tells which image
            // was chosen: 32 for the expected one.
            image.fill(QColor(size, 0, 0));
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            // Qt writes each picture as a one-image icon: a 6-byte header, one 16-byte directory
            // entry, then the image data.
            QVERIFY(image.save(&buffer, "ico"));
            singles.append(buffer.data());
        }
        // One directory of three entries, the images after it.
        QByteArray file("\0\0\1\0", 4);
        // Header: two reserved zero bytes, type 1 for an icon, then the image count as a
        // little-endian 16-bit value; 3 fits in the low byte.
        file.append(char(singles.size())).append('\0');
        // The first image starts after the header and three entries: 6 + 3 * 16 = 54.
        qsizetype offset = 6 + 16 * singles.size();
        QByteArray images;
        for (const QByteArray &single : singles) {
            // The single file's only directory entry sits at bytes 6 to 21.
            QByteArray entry = single.mid(6, 16);
            // Bytes 8 to 11 of an entry hold the image's byte size and bytes 12 to 15 its offset
            // in the file.
            const quint32 size = qFromLittleEndian<quint32>(entry.constData() + 8);
            qToLittleEndian<quint32>(quint32(offset), entry.data() + 12);
            file.append(entry);
            // Byte 18 of the single file is its entry's offset field (6 + 12), which gives where
            // its image data begins.
            images.append(single.mid(qFromLittleEndian<quint32>(single.constData() + 18), size));
            // For example, if the first image holds 1000 bytes, the second starts at 54 + 1000 =
            // 1054.
            offset += size;
        }
        file.append(images);
        QFile out(dir.file("sizes.ico"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();

        QImage image;
        QVERIFY(PictureLoader::tryLoad("sizes.ico", &image));
        QCOMPARE(image.size(), QSize(32, 32));
        QCOMPARE(image.pixelColor(0, 0).red(), 32);
    }

    void refusesWhatItCannotRead_data()
    {
        QTest::addColumn<QString>("source"); // fixture copied in, or empty for no file
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");

        QTest::newRow("unknown extension") << "rgb3x2.bmp"
                                           << "a.jpg"
                                           << "Extension de fichier graphique inconnue (.jpg)";
        // With no dot in the name the extension is empty, and the message shows it as "(.)".
        QTest::newRow("no extension") << "rgb3x2.bmp"
                                      << "bitmap"
                                      << "Extension de fichier graphique inconnue (.)";
        QTest::newRow("not a bitmap") << "notapicture.bmp"
                                      << "a.bmp"
                                      << "Image bitmap non valide";
        // A valid GIF under a .bmp name is refused, because the decoder is chosen by the name and
        // not by the content.
        QTest::newRow("gif named as bitmap") << "rgb3x2.gif"
                                             << "a.bmp"
                                             << "Image bitmap non valide";
        QTest::newRow("bitmap named as icon") << "rgb3x2.bmp"
                                              << "a.ico"
                                              << "Icône non valide";
        // An empty source creates no file, so the open itself fails.
        QTest::newRow("missing file") << ""
                                      << "absent.gif"
                                      << "Impossible d'ouvrir le fichier absent.gif";
    }

    void refusesWhatItCannotRead()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QFETCH(QString, message);

        TestSupport::TempCurrentDir dir;
        if (!source.isEmpty())
            QVERIFY(QFile::copy(TestSupport::dataPath("pictures/" + source), dir.file(name)));
        QImage image;
        QString error;
        QVERIFY(!PictureLoader::tryLoad(name, &image, &error));
        QCOMPARE(error, message);
    }

    // Files no picture should come from: nothing waits, nothing large is
    // read or allocated.
    void refusesHostileFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        for (const char *ext : { "bmp", "ico", "gif", "emf", "wmf" }) {
            const QString name = QStringLiteral("a.") + QLatin1String(ext);
            // Only emf and wmf end in "mf", and they report a too-large file with the metafile
            // message.
            const bool metafile = name.endsWith("mf");
            QTest::addRow("FIFO .%s", ext)
                << "fifo" << name << "Impossible d'ouvrir le fichier " + name;
            QTest::addRow("folder .%s", ext)
                << "folder" << name << "Impossible d'ouvrir le fichier " + name;
            QTest::addRow("device .%s", ext)
                << "device" << name << "Impossible d'ouvrir le fichier " + name;
            QTest::addRow("65 MiB .%s", ext)
                << "huge" << name
                << (metafile ? "Métafichier trop volumineux" : "Fichier image trop volumineux");
        }
        // Found by fuzzing: a header of 512 x 0 whose frame decodes to
        // 512 x 23 563 pixels.
        QTest::newRow("GIF frame taller than its header") << "frame-taller-than-header.gif"
                                                          << "a.gif"
                                                          << "Image GIF non valide";
        QTest::newRow("bitmap claiming 3000 x 3000") << "claims"
                                                     << "a.bmp"
                                                     << "Image trop grande (3000 x 3000 pixels)";
    }

    void refusesHostileFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, message);
        TestSupport::TempCurrentDir dir;
        // The path is encoded to bytes for the POSIX calls below.
        const QByteArray path = QFile::encodeName(dir.file(name));
        if (kind == "fifo") {
            // Opening a FIFO for reading blocks until a writer appears, so this row shows tryLoad
            // returns without waiting.
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(dir.file(name)));
        } else if (kind == "device") {
            // A link to /dev/zero looks like a file but yields zeros without end.
            QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
        } else if (kind == "huge") {
            QFile file(dir.file(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Extends the file to 65 MiB of zeros without building that data in memory.
            QVERIFY(file.resize(65 * 1024 * 1024));
        } else if (kind.endsWith(".gif")) {
            QVERIFY(QFile::copy(TestSupport::dataPath("pictures/" + kind), dir.file(name)));
        } else {
            QFile source(TestSupport::dataPath("pictures/rgb3x2.bmp"));
            QVERIFY(source.open(QIODevice::ReadOnly));
            QByteArray bytes = source.readAll();
            // In a bitmap the width and height are signed 32-bit little-endian values at bytes 18
            // and 22. Only these are raised, so the file still holds 3 x 2 pixels of data.
            qToLittleEndian<qint32>(3000, bytes.data() + 18);
            qToLittleEndian<qint32>(3000, bytes.data() + 22);
            QFile file(dir.file(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        QImage image;
        QString error;
        QVERIFY(!PictureLoader::tryLoad(name, &image, &error));
        QCOMPARE(error, message);
    }

    // Found by fuzzing: every metafile read kept a block of 64 MiB, the
    // largest file, whatever its size.
    void metafileBytesTakeTheirOwnSize()
    {
        QByteArray small(100, 'x');
        QBuffer buffer(&small);
        buffer.open(QIODevice::ReadOnly);
        QByteArray bytes;
        // The source holds 100 bytes, far under kMaxFileBytes.
        QCOMPARE(CappedRead::readWhole(buffer, PictureLimits::kMaxFileBytes, &bytes),
            CappedRead::Result::Read);
        QCOMPARE(bytes, small);
        // A capacity under 4096 shows the buffer grew to fit the data and did not reserve the
        // whole limit in advance.
        QVERIFY2(bytes.capacity() < 4096, qPrintable(QString::number(bytes.capacity())));
    }
};

// The moc output is included because the class with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestPictureLoader)
#include "tst_pictureloader.moc"
