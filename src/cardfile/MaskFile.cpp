/*
 * Moves mask lines between a device and a list of byte arrays. read loads the whole device through
 * LineReader, then parse splits the bytes into lines. write hands each line to a LineWriter with
 * CR LF after it, and only finish tells whether the device took every byte.
 */
#include "MaskFile.h"

#include "LineReader.h"
#include "LineWriter.h"

bool MaskFile::read(QIODevice *device, QList<QByteArray> *lines, QString *error)
{
    QByteArray bytes;
    if (!LineReader::readAll(device, &bytes, error))
        return false;
    *lines = parse(bytes);
    return true;
}

QList<QByteArray> MaskFile::parse(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    LineReader reader(bytes);
    QByteArrayView line;
    while (reader.next(&line))
        lines.append(line.toByteArray());
    return lines;
}

bool MaskFile::write(QIODevice *device, const QList<QByteArray> &lines, QString *error)
{
    LineWriter out(device);
    for (const QByteArray &line : lines) {
        out.text(line);
        out.endLine();
    }
    return out.finish(error);
}
