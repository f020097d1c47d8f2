#include "LineReader.h"

#include <QFileDevice>
#include <QIODevice>

bool LineReader::readAll(QIODevice *device, QByteArray *bytes, QString *error, qint64 maxBytes)
{
    if (!device || !device->isReadable()) {
        *error = QStringLiteral("le fichier n'est pas ouvert en lecture");
        return false;
    }
    const auto *file = qobject_cast<QFileDevice *>(device);
    if (device->isSequential()) {
        *bytes = device->read(maxBytes + 1);
        if (bytes->size() > maxBytes) {
            bytes->clear();
            *error = tooBigText();
            return false;
        }
    } else {
        // One block of the file's size: the bytes are kept as they are read,
        // so no slack is held beside them.
        const qint64 size = device->size() - device->pos();
        if (size > maxBytes) {
            *error = tooBigText();
            return false;
        }
        // resize() would round the block up for growth.
        *bytes = QByteArray(size, Qt::Uninitialized);
        qint64 done = 0;
        while (done < size) {
            const qint64 got = device->read(bytes->data() + done, size - done);
            if (got <= 0)
                break;
            done += got;
        }
        bytes->truncate(done);
    }
    if (file && file->error() != QFileDevice::NoError) {
        *error = QStringLiteral("la lecture a échoué");
        return false;
    }
    return true;
}
