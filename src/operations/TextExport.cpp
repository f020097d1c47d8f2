#include "TextExport.h"

#include "FileProblem.h"
#include "TextFileType.h"
#include "cardfile/RecordStore.h"

#include <QDir>
#include <QIODevice>
#include <QSaveFile>

namespace {

const qsizetype kChunk = 64 * 1024;

bool flush(QIODevice *device, QByteArray &buffer)
{
    const bool ok = device->write(buffer) == buffer.size();
    buffer.resize(0);
    return ok;
}

} // namespace

bool TextExport::writeRecords(
    QIODevice *device, const RecordStore &store, int nbFiches, int nbChamps, char separator)
{
    QByteArray buffer;
    buffer.reserve(kChunk + 1024);
    for (int r = 1; r <= nbFiches; ++r) {
        for (int c = 1; c <= nbChamps; ++c) {
            if (c > 1)
                buffer += separator;
            buffer += store.cell(c, r);
        }
        buffer += "\r\n";
        if (buffer.size() >= kChunk && !flush(device, buffer))
            return false;
    }
    return buffer.isEmpty() || flush(device, buffer);
}

bool TextExport::write(QIODevice *device, const RecordStore &store, int nbFiches, int nbChamps,
    char separator, QString *error)
{
    if (writeRecords(device, store, nbFiches, nbChamps, separator))
        return true;
    if (error)
        *error = QStringLiteral("Impossible d'écrire les fiches : %1").arg(device->errorString());
    return false;
}

bool TextExport::writeFile(const QString &path, const RecordStore &store, int nbFiches,
    int nbChamps, char separator, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Impossible de créer le fichier %1 : %2")
                         .arg(shown, FileProblem::notWritten(path, file.errorString()));
        return false;
    }
    if (!writeRecords(&file, store, nbFiches, nbChamps, separator) || !file.commit()) {
        if (error)
            *error = QStringLiteral("Impossible d'écrire le fichier %1 : %2")
                         .arg(shown, file.errorString());
        return false;
    }
    return true;
}

QString TextExport::fileName(const QString &chosen, int filterIndex)
{
    if (chosen.contains(QLatin1Char('.')))
        return chosen;
    return chosen + TextFileType::extension(filterIndex);
}
