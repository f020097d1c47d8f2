#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// The mask file (.ecr) of a card file: the lines of the mask description, one
// per element, each ended by CR LF. Lines ended by CR LF, LF or CR are read.
class MaskFile
{
public:
    // Reads every line the device holds into `lines`; a break at the very end
    // makes no extra line. False, with a French reason, when the device
    // cannot be read.
    static bool read(QIODevice *device, QList<QByteArray> *lines, QString *error);
    static QList<QByteArray> parse(const QByteArray &bytes);

    // Writes the lines, each ended by CR LF (a line break inside a line goes
    // out as a space). False, with a French reason, when the device takes
    // fewer bytes than it was given.
    static bool write(QIODevice *device, const QList<QByteArray> &lines, QString *error);
};
