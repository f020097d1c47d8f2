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
    // More lines than this make a mask no one draws; the file is refused.
    static constexpr int MaxLines = 65536;

    // Reads every line the device holds into `lines`, piece by piece; a
    // UTF-8 byte-order mark at the start is passed over, and a break at the
    // very end makes no extra line. Of a line longer than the mask reader
    // uses, only what it uses is kept (see ElementMasque), so no line sits
    // whole in memory. False, with a French reason, when the device
    // cannot be read, holds more than 1 GiB or more than MaxLines lines.
    static bool read(QIODevice *device, QList<QByteArray> *lines, QString *error);
    static QString tooManyLinesText();
    static QList<QByteArray> parse(const QByteArray &bytes);

    // Writes the lines, each ended by CR LF (a line break inside a line goes
    // out as a space). False, with a French reason, when the device takes
    // fewer bytes than it was given.
    static bool write(QIODevice *device, const QList<QByteArray> &lines, QString *error);
};
