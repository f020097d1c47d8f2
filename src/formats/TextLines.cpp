/*
 * Hands out a device's text line by line from one reusable buffer, filled a piece of 64 KiB at a
 * time. readMore() moves the unread bytes to the front before it reads, so a line returned by
 * next() points into the buffer and lasts only until the following call. After a CR break, a
 * leading LF of the next line is dropped, even when it comes in a later read. A line longer than
 * MaxLine comes out cut at MaxLine, and the rest of it, up to its break, is skipped by the next
 * call. Reading stops at a Ctrl-Z, a failed read or the device's end.
 */
#include "TextLines.h"

#include "LineReader.h"

#include <QIODevice>

#include <cstring>

namespace {

const qsizetype kPiece = 64 * 1024;

} // namespace

TextLines::TextLines(QIODevice *device) : m_device(device), m_buffer(kPiece, Qt::Uninitialized) { }

bool TextLines::readMore()
{
    if (m_atEnd)
        return false;
    // Keep the unread part, at the front, and room for a piece after it.
    const qsizetype kept = m_end - m_begin;
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + m_begin, size_t(kept));
        m_begin = 0;
        m_end = kept;
    }
    // Doubling keeps the copies of a long line few: with 10 KiB kept in a 64 KiB buffer, the 54
    // KiB of room is under a piece, so the buffer grows to 128 KiB.
    if (m_buffer.size() - m_end < kPiece)
        m_buffer.resize(std::max(m_buffer.size() * 2, m_end + kPiece));
    const qint64 got = m_device->read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (got < 0)
        m_failed = true;
    // A read error also sets m_failed; either way, no further read is tried.
    if (got <= 0) {
        m_atEnd = true;
        return false;
    }
    // A Ctrl-Z ends the data: nothing after it is read.
    if (const void *eof = std::memchr(m_buffer.constData() + m_end, 26, size_t(got))) {
        m_end = static_cast<const char *>(eof) - m_buffer.constData();
        m_atEnd = true;
        return true;
    }
    m_end += got;
    return true;
}

bool TextLines::next(QByteArrayView &line)
{
    while (m_skipLine) {
        const char *start = m_buffer.constData() + m_begin;
        const char *end = m_buffer.constData() + m_end;
        if (const char *brk = LineReader::findBreak(start, end); brk != end) {
            m_begin = brk - m_buffer.constData() + 1;
            m_skipLf = *brk == '\r';
            m_skipLine = false;
        } else {
            m_begin = m_end;
            if (!readMore())
                return false;
        }
    }
    if (m_skipLf) {
        if (m_begin == m_end)
            readMore();
        // The LF of a CR LF may only arrive with the read above.
        if (m_begin < m_end && m_buffer.at(m_begin) == '\n')
            ++m_begin;
        m_skipLf = false;
    }
    qsizetype searched = m_begin;
    for (;;) {
        const char *end = m_buffer.constData() + m_end;
        if (const char *brk = LineReader::findBreak(m_buffer.constData() + searched, end);
            brk != end) {
            const qsizetype at = brk - m_buffer.constData();
            line = QByteArrayView(m_buffer.constData() + m_begin, at - m_begin);
            m_begin = at + 1;
            m_skipLf = *brk == '\r';
            return true;
        }
        if (m_end - m_begin > MaxLine) {
            line = QByteArrayView(m_buffer.constData() + m_begin, MaxLine);
            m_begin += MaxLine;
            m_skipLine = true;
            return true;
        }
        searched = m_end - m_begin; // where the search resumes once moved to the front
        if (!readMore())
            break;
    }
    // The last line has no break after it; an empty rest is no line.
    if (m_begin == m_end)
        return false;
    line = QByteArrayView(m_buffer.constData() + m_begin, m_end - m_begin);
    m_begin = m_end;
    return true;
}
