/*
 * Loads and saves a card file as two files side by side: the record file and a mask file named
 * after it. load looks for the mask first under the name derived from the record file, then by a
 * case-insensitive search in the same folder. It reads the mask, then the records if that file
 * exists, and only then marks the card as loaded and unmodified. save writes the modified mask and
 * the records into QSaveFiles and commits them only once both are written. readFile gives both
 * kinds of file one way to open and read, and to turn a failure into a message.
 */
#include "CardFileIO.h"

#include "FileProblem.h"
#include "MaskFile.h"
#include "RecordFile.h"
#include "cardfile/CardFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <functional>

namespace {

QString bareName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// The callback gets the open file and fills `reason` when it fails. The message names the path,
// and for a failed read it also gives that reason.
bool readFile(
    const QString &path, const std::function<bool(QIODevice *, QString *)> &read, QString *message)
{
    QFile file(path);
    QString reason;
    if (!file.open(QIODevice::ReadOnly))
        *message = FileProblem::notOpened(path);
    else if (read(&file, &reason))
        return true;
    else
        *message = FileProblem::notLoaded(path, reason);
    return false;
}

} // namespace

QString CardFileIO::maskFileName(const QString &recordPath)
{
    const QString name = bareName(recordPath);
    // The folder is everything before the bare name, with its trailing separator kept.
    const QString folder = recordPath.left(recordPath.size() - name.size());
    if (name.endsWith(QLatin1String(".gwf"), Qt::CaseSensitive))
        return folder + name.chopped(3) + QLatin1String("ecr");
    return folder + name + QLatin1String(".ECR");
}

QString CardFileIO::maskFileIgnoringCase(const QString &recordPath)
{
    const QFileInfo record(recordPath);
    // completeBaseName drops only the last suffix, so a.b.gwf looks for a.b.ecr.
    const QString wanted = record.completeBaseName() + QLatin1String(".ecr");
    QString found;
    // Names are compared one by one: a name filter would take the record
    // file's own "*", "?" or "[" for wildcards.
    QDirIterator it(record.absolutePath(), QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        // The record file itself is never taken as its own mask, even when its name matches.
        if (name == record.fileName() || name.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        // Two candidates, and neither is the one.
        if (!found.isEmpty())
            return QString();
        found = it.filePath();
    }
    // Empty when there is no candidate or more than one.
    return found;
}

CardFileIO::LoadResult CardFileIO::load(const QString &path, CardFile *card, QString *message)
{
    const QString recordPath = QFileInfo(path).absoluteFilePath();
    QString maskPath = maskFileName(recordPath);
    if (!QFileInfo::exists(maskPath)) {
        const QString other = maskFileIgnoringCase(recordPath);
        if (other.isEmpty()) {
            *message = FileProblem::missing(maskPath);
            return LoadResult::MaskMissing;
        }
        maskPath = other;
        // The mask's real name is kept on the card, so that save writes back to it.
        card->NomMasque = other;
    }
    if (!readFile(
            maskPath,
            [&](QIODevice *device, QString *error) {
                return MaskFile::read(device, &card->Masque, error);
            },
            message))
        return LoadResult::Failed;

    // This stands when there is no record file; RecordFile::read may set it otherwise.
    card->NbFiches = 1;
    int tooLong = 0;
    // A record file that is not there holds no records.
    if (QFileInfo::exists(recordPath)
        && !readFile(
            recordPath,
            [&](QIODevice *device, QString *error) {
                return RecordFile::read(
                    device, &card->StringGrid1, &card->NbFiches, error, &tooLong);
            },
            message))
        return LoadResult::Failed;
    // On success the message is cleared, and it then carries only the note about entries that were
    // too long, if there are any.
    message->clear();
    if (tooLong > 0)
        *message = RecordFile::tooLongText(tooLong);

    card->NomFichier = recordPath;
    card->FichierModifie = false;
    card->MasqueModifie = false;
    return LoadResult::Loaded;
}

bool CardFileIO::save(const CardFile &card, QString *message)
{
    const QString recordPath = card.NomFichier;
    // An empty NomMasque means the mask lies under the name derived from the record file.
    const QString maskPath = card.NomMasque.isEmpty() ? maskFileName(recordPath) : card.NomMasque;
    QString reason;

    // Nothing replaces an old file until both new ones are written in full;
    // an uncommitted QSaveFile is thrown away.
    QSaveFile mask(maskPath);
    // An unmodified mask is not written, and the file on disk stays as it is.
    if (card.MasqueModifie) {
        if (!mask.open(QIODevice::WriteOnly)) {
            *message = FileProblem::notCreated(maskPath);
            return false;
        }
        if (!MaskFile::write(&mask, card.Masque, &reason)) {
            *message = FileProblem::notSaved(mask);
            return false;
        }
    }
    QSaveFile records(recordPath);
    if (!records.open(QIODevice::WriteOnly)) {
        *message = FileProblem::notCreated(recordPath);
        return false;
    }
    if (!RecordFile::write(&records, card.StringGrid1, card.NbFiches, &reason)) {
        *message = FileProblem::notSaved(records);
        return false;
    }
    // Commits start only after both writes have succeeded, with the mask committed first.
    if (card.MasqueModifie && !mask.commit()) {
        *message = FileProblem::notSaved(mask);
        return false;
    }
    if (!records.commit()) {
        *message = FileProblem::notSaved(records);
        return false;
    }
    return true;
}
