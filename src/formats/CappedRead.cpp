#include "CappedRead.h"

#include "common/HugePages.h"

#include <QFileDevice>
#include <QIODevice>

#include <algorithm>

CappedRead::Result CappedRead::readWhole(QIODevice &device, qint64 cap, QByteArray *bytes)
{
    bytes->clear();
    if (!device.isReadable())
        return Result::NotOpen;
    bool failed = false;
    if (!device.isSequential()) {
        const qint64 size = device.size() - device.pos();
        if (size > cap)
            return Result::TooBig;
        // resize() would round the block up for growth.
        *bytes = QByteArray(qsizetype(std::max<qint64>(size, 0)), Qt::Uninitialized);
        HugePages::advise(bytes->data(), size_t(bytes->size()));
        HugePages::backNow(bytes->data(), size_t(bytes->size()));
        qsizetype done = 0;
        while (done < bytes->size()) {
            const qint64 got = device.read(bytes->data() + done, bytes->size() - done);
            if (got <= 0) {
                failed = got < 0;
                break;
            }
            done += qsizetype(got);
        }
        // A file that shrank meanwhile is read as it now is.
        bytes->truncate(done);
    }
    // On to the end: the whole of a sequential device, whatever a file gained
    // since its size was taken. QIODevice::read(n) would make a block of n
    // bytes first.
    char piece[64 * 1024];
    while (!failed) {
        const qint64 got = device.read(piece, sizeof piece);
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        if (bytes->size() + got > cap) {
            bytes->clear();
            return Result::TooBig;
        }
        bytes->append(piece, qsizetype(got));
    }
    if (bytes->capacity() > bytes->size())
        bytes->squeeze();
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    if (failed || (file && file->error() != QFileDevice::NoError))
        return Result::Failed;
    return Result::Read;
}

bool CappedRead::readWhole(
    QIODevice &device, qint64 cap, const QString &tooBig, QByteArray *bytes, QString *error)
{
    switch (readWhole(device, cap, bytes)) {
    case Result::Read:
        return true;
    case Result::NotOpen:
        *error = QStringLiteral("le fichier n'est pas ouvert en lecture");
        return false;
    case Result::TooBig:
        *error = tooBig;
        return false;
    case Result::Failed:
        *error = QStringLiteral("la lecture a échoué");
        return false;
    }
    return false;
}
