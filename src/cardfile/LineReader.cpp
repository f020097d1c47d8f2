/*
 * Reads everything a device still holds in one go. A missing or unreadable device fails, and a
 * read error is caught only for file devices, through their error state.
 */
#include "LineReader.h"

#include <QFileDevice>
#include <QIODevice>

bool LineReader::readAll(QIODevice *device, QByteArray *bytes, QString *error)
{
    if (!device || !device->isReadable()) {
        *error = QStringLiteral("le fichier n'est pas ouvert en lecture");
        return false;
    }
    *bytes = device->readAll();
    const auto *file = qobject_cast<QFileDevice *>(device);
    if (file && file->error() != QFileDevice::NoError) {
        *error = QStringLiteral("la lecture a échoué");
        return false;
    }
    return true;
}
