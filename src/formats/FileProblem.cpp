/*
 * Turns a failed read or write of a path into French text. readCause and writeCause look at the
 * path as it is now to find a common cause. readReason and writeReason word each cause once, and
 * use the caller's fallback when the path shows none. The import and export get the cause alone. A
 * card file's messages wrap it in a sentence that names the file without its folder.
 */
#include "FileProblem.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

namespace {

enum class Cause { Missing, Folder, NoFolder, FileProtected, FolderProtected, Other };

// Checks run in order: missing, then folder, then unreadable. An existing, readable file gives
// Other, so the caller's fallback text is used.
Cause readCause(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Cause::Missing;
    if (info.isDir())
        return Cause::Folder;
    if (!info.isReadable())
        return Cause::FileProtected;
    return Cause::Other;
}

// The missing parent folder is checked first, since nothing else can be judged without it.
// FolderProtected is reached only for a new file, or for an existing one that is writable. A new
// file in a writable folder gives Other.
Cause writeCause(const QString &path)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return Cause::NoFolder;
    if (info.isDir())
        return Cause::Folder;
    if (info.exists() && !info.isWritable())
        return Cause::FileProtected;
    if (!folder.isWritable())
        return Cause::FolderProtected;
    return Cause::Other;
}

// The reason is never empty: when the system gives no text, "erreur inconnue" stands in its place.
QString orSystemText(const QString &systemText)
{
    return systemText.isEmpty() ? QStringLiteral("erreur inconnue") : systemText;
}

QString bareName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString folderOf(const QString &path)
{
    // Names the containing folder as an absolute path with the platform's separators. For example,
    // "C:/data/x.gwf" gives "C:\data" on Windows.
    return QDir::toNativeSeparators(QFileInfo(QFileInfo(path).absolutePath()).absoluteFilePath());
}

QString saveFailure(const QString &path, const QString &reason)
{
    return QStringLiteral("Impossible d'enregistrer le fichier %1 : %2")
        .arg(bareName(path), reason);
}

// The one wording of each cause, whoever reports it; `otherwise` when the
// path shows no cause.
QString readReason(const QString &path, const QString &otherwise)
{
    switch (readCause(path)) {
    case Cause::Missing:
        return QStringLiteral("le fichier n'existe pas");
    case Cause::Folder:
        return QStringLiteral("c'est un dossier");
    case Cause::FileProtected:
        return QStringLiteral("accès refusé");
    default:
        return otherwise;
    }
}

QString writeReason(const QString &path, const QString &otherwise)
{
    switch (writeCause(path)) {
    case Cause::NoFolder:
        return QStringLiteral("le dossier %1 n'existe pas").arg(folderOf(path));
    case Cause::Folder:
        return QStringLiteral("un dossier porte ce nom");
    case Cause::FileProtected:
        return QStringLiteral("le fichier est protégé en écriture");
    case Cause::FolderProtected:
        return QStringLiteral("accès refusé au dossier %1").arg(folderOf(path));
    default:
        return otherwise;
    }
}

} // namespace

QString FileProblem::notRead(const QString &path, const QString &systemText)
{
    return readReason(path, orSystemText(systemText));
}

QString FileProblem::notWritten(const QString &path, const QString &systemText)
{
    return writeReason(path, orSystemText(systemText));
}

QString FileProblem::missing(const QString &path)
{
    return QStringLiteral("Le fichier %1 n'existe pas").arg(bareName(path));
}

QString FileProblem::notLoaded(const QString &path, const QString &reason)
{
    return QStringLiteral("Impossible de lire le fichier %1 : %2").arg(bareName(path), reason);
}

QString FileProblem::notOpened(const QString &path)
{
    // Calls readReason directly rather than notRead, so a path that shows no cause gets this fixed
    // wording instead of system text.
    return notLoaded(path, readReason(path, QStringLiteral("le fichier ne peut pas être ouvert")));
}

QString FileProblem::notCreated(const QString &path)
{
    return saveFailure(path, writeReason(path, QStringLiteral("le fichier ne peut pas être créé")));
}

QString FileProblem::notSaved(const QFileDevice &file)
{
    // A rename error is worded as the old file not being replaced. Every other error is worded as
    // a failed write.
    if (file.error() == QFileDevice::RenameError)
        return saveFailure(
            file.fileName(), QStringLiteral("l'ancien fichier n'a pas pu être remplacé"));
    return saveFailure(file.fileName(), QStringLiteral("l'écriture a échoué (disque plein ?)"));
}
