#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

// Reads a text file line by line, in pieces, so a file of any size takes no
// more memory than its longest line. A line ends at a CR LF, a CR or an LF.
// A Ctrl-Z (byte 26) ends the data. A line end at the very end of
// the data starts no further line, so "a\r\n" is one line and an empty file
// none. Of a line longer than MaxLine only its first MaxLine bytes are kept.
class TextLines
{
public:
    // A record value of the largest length, a separator and the 1024
    // characters used after it, 4 bytes each at most.
    static constexpr qsizetype MaxLine = 1048576 + 1 + 4 * 1024;

    explicit TextLines(QIODevice *device);

    // The next line, without its end, valid until the next call; false at
    // the end of the data or when the device fails.
    bool next(QByteArrayView &line);
    // The device could not be read to the end of the data.
    bool failed() const { return m_failed; }

private:
    bool readMore();

    QIODevice *m_device;
    QByteArray m_buffer;
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
    bool m_atEnd = false;
    bool m_failed = false;
    bool m_skipLf = false;
    // The rest of a line cut at MaxLine is still to be passed over.
    bool m_skipLine = false;
};
