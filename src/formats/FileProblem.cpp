#include "FileProblem.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString orSystemText(const QString &systemText)
{
    return systemText.isEmpty() ? QStringLiteral("erreur inconnue") : systemText;
}

} // namespace

QString FileProblem::notRead(const QString &path, const QString &systemText)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("le fichier n'existe pas");
    if (info.isDir())
        return QStringLiteral("c'est un dossier");
    if (!info.isReadable())
        return QStringLiteral("accès refusé");
    return orSystemText(systemText);
}

QString FileProblem::notWritten(const QString &path, const QString &systemText)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("le dossier n'existe pas");
    if (info.isDir())
        return QStringLiteral("c'est un dossier");
    if ((info.exists() && !info.isWritable()) || !folder.isWritable())
        return QStringLiteral("accès refusé");
    return orSystemText(systemText);
}
