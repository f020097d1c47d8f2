#pragma once

#include "LineReader.h"

#include <QByteArrayView>
#include <QString>

#include <cstring>
#include <memory>

class QIODevice;

// Writes text lines to a device through a buffer, each ended with CR LF.
// Nothing written through it can break a line: CR and LF inside a text go
// out as spaces.
class LineWriter
{
public:
    explicit LineWriter(QIODevice *device);

    // `value` in upper-case hexadecimal, zero-padded to `digits` digits.
    void hex(unsigned value, int digits)
    {
        static const char kDigits[] = "0123456789ABCDEF";
        char *at = room(size_t(digits));
        for (int i = digits - 1; i >= 0; --i) {
            at[i] = kDigits[value & 0xF];
            value >>= 4;
        }
    }

    void text(QByteArrayView text)
    {
        if (size_t(text.size()) > m_capacity / 2) {
            longText(text);
            return;
        }
        copyText(room(size_t(text.size())), text);
    }

    void endLine()
    {
        char *at = room(2);
        at[0] = '\r';
        at[1] = '\n';
    }

    // A whole line at once: `head` (which holds no break), `text`, then the
    // line's end.
    void line(QByteArrayView head, QByteArrayView text)
    {
        const size_t size = size_t(head.size() + text.size());
        if (size > m_capacity / 2) {
            std::memcpy(room(size_t(head.size())), head.data(), size_t(head.size()));
            this->text(text);
            endLine();
            return;
        }
        char *at = room(size + 2);
        std::memcpy(at, head.data(), size_t(head.size()));
        copyText(at + head.size(), text);
        at[size] = '\r';
        at[size + 1] = '\n';
    }

    // Writes what is buffered. False, with a French reason, when the device
    // took fewer bytes than it was given at any point.
    bool finish(QString *error);

private:
    // A break inside the text becomes a space.
    static void copyText(char *at, QByteArrayView text)
    {
        const char *const from = text.data();
        const char *const end = from + text.size();
        const char *found = LineReader::findBreak(from, end);
        std::memcpy(at, from, size_t(text.size()));
        while (found != end) {
            at[found - from] = ' ';
            found = LineReader::findBreak(found + 1, end);
        }
    }

    char *room(size_t size)
    {
        if (m_used + size > m_capacity)
            flush();
        char *at = m_buffer.get() + m_used;
        m_used += size;
        return at;
    }
    void longText(QByteArrayView text);
    void flush();

    QIODevice *m_device;
    // Left uninitialized: a page is touched only once a line reaches it.
    std::unique_ptr<char[]> m_buffer;
    size_t m_capacity;
    size_t m_used = 0;
    bool m_failed = false;
};
