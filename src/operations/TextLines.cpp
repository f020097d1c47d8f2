/*
 * Splits a block of bytes into lines as the class describes, and keeps only a read position,
 * m_pos, between calls to next().
 */
#include "TextLines.h"

#include <cstring>

TextLines::TextLines(QByteArrayView data) : m_data(data)
{
    if (data.isEmpty())
        return;
    if (const void *eof = std::memchr(data.data(), 26, size_t(data.size())))
        m_data = data.first(static_cast<const char *>(eof) - data.data());
}

bool TextLines::next(QByteArrayView &line)
{
    if (atEnd())
        return false;
    const char *start = m_data.data() + m_pos;
    const size_t left = size_t(m_data.size() - m_pos);
    // Only CR ends a line, so a lone LF is returned inside the line.
    const auto *cr = static_cast<const char *>(std::memchr(start, '\r', left));
    if (!cr) {
        line = QByteArrayView(start, qsizetype(left));
        m_pos = m_data.size();
        return true;
    }
    line = QByteArrayView(start, cr - start);
    m_pos += (cr - start) + 1;
    // Only an LF directly after the CR is skipped. So "a\r\r\nb" gives the lines "a", "" and "b".
    if (m_pos < m_data.size() && m_data[m_pos] == '\n')
        ++m_pos;
    return true;
}
