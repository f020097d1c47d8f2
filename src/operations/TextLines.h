#pragma once

#include <QByteArrayView>

// Cuts the data of a text file into lines: a line ends at a CR, an LF right
// after the CR is skipped, and an LF on its own stays in the line as an
// ordinary character. A Ctrl-Z (byte 26) ends the data. A line end at the
// very end of the data starts no further line, so "a\r\n" is one line and an
// empty file none.
class TextLines
{
public:
    explicit TextLines(QByteArrayView data);

    // The data up to the first Ctrl-Z.
    QByteArrayView data() const { return m_data; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    // The next line, without its end; false at the end of the data.
    bool next(QByteArrayView &line);

private:
    QByteArrayView m_data;
    qsizetype m_pos = 0;
};
