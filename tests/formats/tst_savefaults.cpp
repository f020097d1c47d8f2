#include "cardfile/CardFile.h"
#include "formats/CardFileIO.h"
#include "formats/MaskFile.h"
#include "formats/RecordFile.h"
#include "formats/TextExport.h"

#include "FailDevice.h"
#include "SavedRecords.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Saves of both files of a card file, and exports, under injected faults: a
// device that fails after N bytes, a read-only folder, a full file system,
// and a process killed in the middle of a save. The old files stay as they
// were, or the new ones are whole; never a truncated file.
namespace {

using TestSupport::readFile;
using TestSupport::writeFile;

const QByteArray kMask = "TEdit 00A000380A0Nom\r\nTEdit 00A000600A0Ville\r\n";

CardFile card(const QString &path, int records, char fill)
{
    CardFile c;
    c.NomFichier = path;
    c.Masque = MaskFile::parse(kMask);
    c.NbChamps = 2;
    c.NbFiches = records;
    c.StringGrid1.setColCount(3);
    for (int r = 1; r <= records; ++r) {
        c.StringGrid1.setCell(1, r, QByteArray(40, fill));
        c.StringGrid1.setCell(2, r, QByteArray::number(r));
    }
    c.FichierModifie = true;
    c.MasqueModifie = true;
    return c;
}

using TestSupport::savedRecords;

using Writer = std::function<bool(QIODevice *, QString *)>;

Writer writerFor(const QString &which, const CardFile &c)
{
    if (which == "records")
        return [&c](QIODevice *d, QString *e) {
            return RecordFile::write(d, c.StringGrid1, c.NbFiches, e);
        };
    if (which == "mask")
        return [&c](QIODevice *d, QString *e) { return MaskFile::write(d, c.Masque, e); };
    return [&c](QIODevice *d, QString *e) {
        return TextExport::write(d, c.StringGrid1, c.NbFiches, c.NbChamps, ';', e);
    };
}

// The child of killedDuringSave: saves two versions of a card file in turn,
// for ever, and says when the first save is done.
int saveForever(const QString &folder)
{
    const QString path = folder + "/clients.gwf";
    const CardFile versions[2] = { card(path, 20000, 'a'), card(path, 30000, 'b') };
    for (int i = 0;; ++i) {
        QString message;
        if (!CardFileIO::save(versions[i % 2], &message))
            return 1;
        if (i == 0) {
            fputs("saved\n", stdout);
            fflush(stdout);
        }
    }
}

} // namespace

class TestSaveFaults : public QObject
{
    Q_OBJECT

private slots:
    // Whatever byte the device stops taking at, the writer says it failed;
    // it succeeds only when every byte was taken.
    void writersReportEveryShortWrite_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("record file") << "records";
        QTest::newRow("mask file") << "mask";
        QTest::newRow("export") << "export";
    }

    void writersReportEveryShortWrite()
    {
        QFETCH(QString, which);
        const CardFile c = card(QString(), 3000, 'x');
        const Writer write = writerFor(which, c);
        QBuffer whole;
        whole.open(QIODevice::WriteOnly);
        QString error;
        QVERIFY(write(&whole, &error));
        const qint64 size = whole.size();
        QVERIFY(size > 0);
        // Every byte of the first few thousand, then strides over the rest.
        for (qint64 limit = 0; limit < size; limit += limit < 4096 ? 1 : 997) {
            FailDevice device(limit);
            error.clear();
            const bool ok = write(&device, &error);
            QVERIFY2(!ok, qPrintable(QStringLiteral("%1 bytes taken").arg(limit)));
            QVERIFY(!error.isEmpty());
            QCOMPARE(device.data(), whole.data().left(limit));
        }
        FailDevice room(size);
        QVERIFY(write(&room, &error));
    }

    // A read-only folder and a file system without room: the save and the
    // export fail with a French message and the old files stay byte for byte.
    void saveFailuresKeepTheOldFiles_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("full file system") << "full";
    }

    void saveFailuresKeepTheOldFiles()
    {
        QFETCH(QString, fault);
        TestSupport::TempCurrentDir dir;
        const QString folder = dir.file("card");
        QVERIFY(QDir().mkdir(folder));
        bool mounted = false;
        if (fault == "full") {
            if (::geteuid() != 0)
                QSKIP("mounting a small tmpfs needs the super-user");
            if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                    "size=256k,mode=0755")
                != 0)
                QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here: %1")
                                     .arg(QString::fromLocal8Bit(strerror(errno)))));
            mounted = true;
        }
        const auto unmount = qScopeGuard([&] {
            if (mounted)
                ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
            ::chmod(QFile::encodeName(folder).constData(), 0755);
        });

        const QString records = folder + "/clients.gwf";
        const QString mask = folder + "/clients.ecr";
        const QString exported = folder + "/liste.csv";
        const QByteArray oldRecords = savedRecords(card(records, 2, 'o'));
        writeFile(records, oldRecords);
        writeFile(mask, kMask);
        writeFile(exported, "ancien\r\n");
        // Only the folder stops the save, not the files themselves.
        for (const QString &file : { records, mask, exported })
            ::chmod(QFile::encodeName(file).constData(), 0666);

        const CardFile big = card(records, 16000, 'n');
        bool wasRoot = false;
        if (fault == "read-only") {
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
            // Permissions stop the super-user only once it is someone else.
            if (::geteuid() == 0) {
                ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
                QCOMPARE(::setresuid(65534, 65534, 0), 0);
                wasRoot = true;
            }
        }
        QString message;
        const bool saved = CardFileIO::save(big, &message);
        QString exportError;
        const bool wasExported = TextExport::writeFile(
            exported, big.StringGrid1, big.NbFiches, big.NbChamps, ';', &exportError);
        if (wasRoot)
            QCOMPARE(::setresuid(0, 0, 0), 0);

        QVERIFY(!saved);
        QVERIFY(!wasExported);
        if (fault == "full") {
            QCOMPARE(message,
                QStringLiteral("Impossible d'enregistrer le fichier clients.gwf : l'écriture a "
                               "échoué (disque plein ?)"));
        } else {
            QCOMPARE(message,
                QStringLiteral("Impossible d'enregistrer le fichier clients.ecr : accès refusé "
                               "au dossier %1")
                    .arg(QDir::toNativeSeparators(folder)));
        }
        QVERIFY2(exportError.startsWith(QStringLiteral("Impossible ")), qPrintable(exportError));
        QCOMPARE(readFile(records), oldRecords);
        QCOMPARE(readFile(mask), kMask);
        QCOMPARE(readFile(exported), QByteArray("ancien\r\n"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList { "clients.ecr", "clients.gwf", "liste.csv" }));
    }

    // A child process saving two versions in turn is killed at moments
    // spread over its saves: each time, the files on disk are one version or
    // the other, whole.
    void killedDuringSave()
    {
        TestSupport::TempCurrentDir dir;
        const QString path = dir.file("clients.gwf");
        const QByteArray versions[2]
            = { savedRecords(card(path, 20000, 'a')), savedRecords(card(path, 30000, 'b')) };
        for (int round = 0; round < 12; ++round) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("CORVANE_SAVE_CHILD", dir.path());
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(child.waitForReadyRead(30000));
            QThread::msleep(ulong(round * 7));
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished(30000));
            const QByteArray onDisk = readFile(path);
            QVERIFY2(onDisk == versions[0] || onDisk == versions[1],
                qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(onDisk.size())));
            QCOMPARE(readFile(dir.file("clients.ecr")), kMask);
        }
    }
};

int main(int argc, char *argv[])
{
    const QByteArray childFolder = qgetenv("CORVANE_SAVE_CHILD");
    if (!childFolder.isEmpty())
        return saveForever(QString::fromLocal8Bit(childFolder));
    QCoreApplication app(argc, argv);
    TestSaveFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savefaults.moc"
