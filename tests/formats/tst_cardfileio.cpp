/*
 * Tests CardFileIO, which keeps a card in two files: a record file and a mask file whose name is
 * derived from the record file's name. The naming cases check maskFileName's extension rule and
 * the case-insensitive search used when that name is absent. The load cases check how CardFile
 * fields are filled, and which results and messages come back on failure. The save cases use a
 * large card and provoke a size limit, a read-only folder, a folder standing in the mask's place
 * and a missing folder. They then check that the old files survive byte for byte with nothing
 * extra left. Each test runs in a temporary current directory, so relative names resolve inside
 * it.
 */
#include "cardfile/CardFile.h"
#include "formats/CardFileIO.h"

#include "FileSizeLimit.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using TestSupport::readFile;
using TestSupport::writeFile;

// loadsBothFiles expects these lines to give one record whose first cell is Dupont.
const QByteArray kRecords = "07C050\r\n000001Nom\r\n000002Ville\r\n000101Dupont\r\n";
// Each line ends in CR LF; load keeps each line as one Masque entry without its line ending.
const QByteArray kMask = "TEdit 00A000380A0Nom\r\nTEdit 00A000600A0Ville\r\n";

// A card file of many records, bigger than the old files it replaces.
CardFile bigCard(const QString &path)
{
    // There are 10000 rows, each holding 92 bytes (the 23-byte phrase four times), so about 920000
    // bytes of cell text go to column 1. Both modified flags are set, so by default a save writes
    // both files.
    CardFile card;
    card.NomFichier = path;
    card.Masque = { "TEdit 00A000380A0Nom" };
    card.NbChamps = 1;
    card.NbFiches = 10000;
    card.StringGrid1.setColCount(2);
    for (int r = 1; r <= card.NbFiches; ++r)
        card.StringGrid1.setCell(1, r, QByteArray("a value of some length ").repeated(4));
    card.FichierModifie = true;
    card.MasqueModifie = true;
    return card;
}

// The folder cannot be written into for as long as it lives; the super-user,
// whom no permission stops, works as an ordinary user meanwhile.
class ReadOnlyFolder
{
public:
    // The root stays 0755 while the folder becomes 0555, so the folder can still be entered and
    // listed, but no file can be created in it.
    ReadOnlyFolder(const QString &root, const QString &folder) : m_folder(folder)
    {
        const QByteArray path = QFile::encodeName(folder);
        ::chmod(QFile::encodeName(root).constData(), 0755);
        ::chmod(path.constData(), 0555);
        // The saved user stays the super-user, so the way back is open.
        if (::geteuid() == 0 && ::setresuid(65534, 65534, 0) == 0)
            m_wasRoot = true;
    }
    // The super-user is regained before the chmod, which might not otherwise be allowed. qFatal
    // stops the run, since every later test would otherwise run as the other user.
    ~ReadOnlyFolder()
    {
        if (m_wasRoot && ::setresuid(0, 0, 0) != 0)
            qFatal("could not become the super-user again");
        ::chmod(QFile::encodeName(m_folder).constData(), 0755);
    }

private:
    QString m_folder;
    bool m_wasRoot = false;
};

} // namespace

class TestCardFileIO : public QObject
{
    Q_OBJECT

private slots:
    // The rule the rows show is this: only a final lower-case ".gwf" becomes ".ecr", and any other
    // name gets ".ECR" appended to the whole of it. Only the last extension counts ("a.gwf.gwf"
    // gives "a.gwf.ecr"), and folder names play no part.
    void maskFileName_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("mask");
        QTest::newRow("plain") << "/d/clients.gwf"
                               << "/d/clients.ecr";
        QTest::newRow("relative") << "clients.gwf"
                                  << "clients.ecr";
        QTest::newRow("folder named like the extension") << "/d/old.gwfiles/clients.gwf"
                                                         << "/d/old.gwfiles/clients.ecr";
        QTest::newRow("other name in that folder") << "/d/old.gwfiles/notes.txt"
                                                   << "/d/old.gwfiles/notes.txt.ECR";
        QTest::newRow("upper case") << "/d/CLIENTS.GWF"
                                    << "/d/CLIENTS.GWF.ECR";
        QTest::newRow("mixed case") << "/d/Clients.Gwf"
                                    << "/d/Clients.Gwf.ECR";
        QTest::newRow("extension inside the name") << "/d/clients.gwf.bak"
                                                   << "/d/clients.gwf.bak.ECR";
        QTest::newRow("longer extension") << "/d/clients.gwfx"
                                          << "/d/clients.gwfx.ECR";
        QTest::newRow("twice") << "/d/a.gwf.gwf"
                               << "/d/a.gwf.ecr";
        QTest::newRow("no extension") << "/d/clients"
                                      << "/d/clients.ECR";
    }

    void maskFileName()
    {
        QFETCH(QString, record);
        QFETCH(QString, mask);
        QCOMPARE(CardFileIO::maskFileName(record), mask);
    }

    // When the rule's mask file is not there: the one file of the folder
    // named like the record file without its last extension, then ".ecr",
    // letter case ignored. A name ending in "/" is a folder.
    void maskFileIgnoringCase_data()
    {
        // The first name in each row is the record file, and the rest are files around it; an
        // empty answer means no mask is taken.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("found");
        QTest::newRow("upper-case pair")
            << QStringList { "CLIENTS.GWF", "CLIENTS.ECR" } << "CLIENTS.ECR";
        QTest::newRow("mixed case")
            << QStringList { "Clients.Gwf", "cLIENTS.eCR" } << "cLIENTS.eCR";
        QTest::newRow("only the last extension goes") << QStringList { "Clients.Old.GWF",
            "CLIENTS.OLD.ecr", "clients.ecr" } << "CLIENTS.OLD.ecr";
        // The "*" and "[ ]" are matched as plain letters, so neither "Ax[b].ecr" nor "Ab.ECR"
        // answers "A*[b].GWF"; only "a*[B].Ecr" does.
        QTest::newRow("wildcards are letters")
            << QStringList { "A*[b].GWF", "Ax[b].ecr", "Ab.ECR", "a*[B].Ecr" } << "a*[B].Ecr";
        // Two names that differ only by case make the choice ambiguous, so none is taken.
        QTest::newRow("two of them: neither")
            << QStringList { "CLIENTS.GWF", "CLIENTS.ECR", "clients.ecr" } << "";
        QTest::newRow("none") << QStringList { "CLIENTS.GWF", "CLIENTS.ECR.BAK" } << "";
        // For NOTES.ECR the rule gives NOTES.ECR.ECR, and the search's own candidate, NOTES plus
        // ".ecr", is the record file itself, which is not taken as its mask.
        QTest::newRow("not the record file itself") << QStringList { "NOTES.ECR" } << "";
        QTest::newRow("a folder is no mask file")
            << QStringList { "CLIENTS.GWF", "CLIENTS.ECR/" } << "";
    }

    void maskFileIgnoringCase()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, found);
        TestSupport::TempCurrentDir dir;
        for (const QString &name : files) {
            // A trailing "/" makes a folder, which must not count as a mask.
            if (name.endsWith(QLatin1Char('/')))
                QVERIFY(QDir().mkdir(name));
            else
                writeFile(name, kMask);
        }
        const QString record = dir.file(files.first());
        QCOMPARE(
            CardFileIO::maskFileIgnoringCase(record), found.isEmpty() ? found : dir.file(found));
        CardFile card;
        QString message;
        // load makes the same search: it loads and sets NomMasque to the found path, or else it
        // returns MaskMissing and leaves NomMasque empty.
        const CardFileIO::LoadResult loaded = CardFileIO::load(record, &card, &message);
        QCOMPARE(loaded,
            found.isEmpty() ? CardFileIO::LoadResult::MaskMissing : CardFileIO::LoadResult::Loaded);
        QCOMPARE(card.NomMasque, found.isEmpty() ? found : dir.file(found));
    }

    void loadsBothFiles()
    {
        TestSupport::TempCurrentDir dir;
        QVERIFY(QDir().mkdir("old.gwfiles"));
        writeFile("old.gwfiles/clients.gwf", kRecords);
        writeFile("old.gwfiles/clients.ecr", kMask);
        CardFile card;
        // The flags are set beforehand, so the checks below show that load clears them.
        card.FichierModifie = card.MasqueModifie = true;
        QString message;
        QCOMPARE(CardFileIO::load("old.gwfiles/clients.gwf", &card, &message),
            CardFileIO::LoadResult::Loaded);
        // A relative name is stored as its full path in the temporary directory.
        QCOMPARE(card.NomFichier, dir.file("old.gwfiles/clients.gwf"));
        QCOMPARE(
            card.Masque, QList<QByteArray>({ "TEdit 00A000380A0Nom", "TEdit 00A000600A0Ville" }));
        QCOMPARE(card.NbFiches, 1);
        QCOMPARE(card.StringGrid1.cell(1, 1), QByteArray("Dupont"));
        QCOMPARE(card.StringGrid1.colWidth(2), 80);
        QVERIFY(!card.FichierModifie);
        QVERIFY(!card.MasqueModifie);
    }

    // The message names the file without its folder. With both files missing, it is the missing
    // mask that is reported.
    void loadFailures_data()
    {
        QTest::addColumn<bool>("records");
        QTest::addColumn<bool>("recordsIsFolder");
        QTest::addColumn<bool>("mask");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("mask missing")
            << true << false << false << int(CardFileIO::LoadResult::MaskMissing)
            << "Le fichier clients.ecr n'existe pas";
        QTest::newRow("both missing")
            << false << false << false << int(CardFileIO::LoadResult::MaskMissing)
            << "Le fichier clients.ecr n'existe pas";
        QTest::newRow("record file is a folder")
            << false << true << true << int(CardFileIO::LoadResult::Failed)
            << "Impossible de lire le fichier clients.gwf : c'est un dossier";
        // The mask alone opens with one empty record.
        QTest::newRow("record file missing")
            << false << false << true << int(CardFileIO::LoadResult::Loaded) << "";
    }

    void loadFailures()
    {
        QFETCH(bool, records);
        QFETCH(bool, recordsIsFolder);
        QFETCH(bool, mask);
        QFETCH(int, result);
        QFETCH(QString, message);
        TestSupport::TempCurrentDir dir;
        if (records)
            writeFile("clients.gwf", kRecords);
        if (recordsIsFolder)
            QVERIFY(QDir().mkdir("clients.gwf"));
        if (mask)
            writeFile("clients.ecr", kMask);
        CardFile card;
        QString shown;
        QCOMPARE(int(CardFileIO::load(dir.file("clients.gwf"), &card, &shown)), result);
        QCOMPARE(shown, message);
        if (result == int(CardFileIO::LoadResult::Loaded))
            QCOMPARE(card.NbFiches, 1);
        // In every row, no grid row counts as used, even when "record file missing" loads its one
        // empty record.
        QCOMPARE(card.StringGrid1.usedRowLimit(), 0);
    }

    // With MasqueModifie false, only the record file is written; once it is true, the mask is
    // written as its single line plus CR LF.
    void maskWrittenOnlyWhenChanged()
    {
        TestSupport::TempCurrentDir dir;
        CardFile card = bigCard(dir.file("clients.gwf"));
        card.MasqueModifie = false;
        QString message;
        QVERIFY(CardFileIO::save(card, &message));
        QVERIFY(QFile::exists("clients.gwf"));
        QVERIFY(!QFile::exists("clients.ecr"));
        card.MasqueModifie = true;
        QVERIFY(CardFileIO::save(card, &message));
        QCOMPARE(readFile("clients.ecr"), QByteArray("TEdit 00A000380A0Nom\r\n"));
        // Nothing is left beside the two files.
        QCOMPARE(QDir().entryList(QDir::Files), QStringList({ "clients.ecr", "clients.gwf" }));
    }

    // %1 is filled with the folder's path in native separators; for "folder gone" that folder is
    // card/gone.
    void failedSaveLeavesTheOldFiles_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("disk full") << "disk full"
                                   << "Impossible d'enregistrer le fichier clients.gwf : "
                                      "l'écriture a échoué (disque plein ?)";
        QTest::newRow("read-only folder") << "read-only folder"
                                          << "Impossible d'enregistrer le fichier clients.ecr : "
                                             "accès refusé au dossier %1";
        QTest::newRow("mask name taken by a folder")
            << "mask folder"
            << "Impossible d'enregistrer le fichier clients.ecr : un dossier porte ce nom";
        QTest::newRow("folder gone") << "folder gone"
                                     << "Impossible d'enregistrer le fichier clients.ecr : "
                                        "le dossier %1 n'existe pas";
    }

    void failedSaveLeavesTheOldFiles()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        TestSupport::TempCurrentDir dir;
        // The work happens in a subfolder, so ReadOnlyFolder can lock it while the temporary root
        // stays writable.
        const QString folder = dir.file("card");
        QVERIFY(QDir().mkdir(folder));
        const QString records = folder + "/clients.gwf";
        const QString mask = folder + "/clients.ecr";
        if (failure == "mask folder") {
            QVERIFY(QDir().mkdir(mask));
        } else {
            writeFile(mask, kMask);
            ::chmod(QFile::encodeName(mask).constData(), 0666);
        }
        writeFile(records, kRecords);
        ::chmod(QFile::encodeName(records).constData(), 0666);

        CardFile card = bigCard(records);
        // This points into a folder that is never created, while the two old files stay in place
        // for the checks.
        if (failure == "folder gone")
            card = bigCard(folder + "/gone/clients.gwf");
        QString shown;
        bool saved = true;
        if (failure == "disk full") {
            // About 920000 bytes of cell text cannot fit under the 64 KiB limit, which holds only
            // while the save runs.
            FileSizeLimit limit(64 * 1024);
            saved = CardFileIO::save(card, &shown);
        } else if (failure == "read-only folder") {
            // The folder is read-only only for the save; the destructor restores it before the
            // files are read back.
            ReadOnlyFolder readOnly(dir.path(), folder);
            saved = CardFileIO::save(card, &shown);
        } else {
            saved = CardFileIO::save(card, &shown);
        }
        QVERIFY(!saved);
        QCOMPARE(shown,
            message.arg(
                QDir::toNativeSeparators(failure == "folder gone" ? folder + "/gone" : folder)));
        QCOMPARE(readFile(records), kRecords);
        if (failure != "mask folder")
            QCOMPARE(readFile(mask), kMask);
        // No half-written file is left behind.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestCardFileIO)
#include "tst_cardfileio.moc"
