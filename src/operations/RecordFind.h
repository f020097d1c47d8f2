#pragma once

#include <QByteArray>
#include <QByteArrayView>

class RecordStore;

// Finding a text in one field of the records. A cell matches when the text
// occurs anywhere in it, both sides upper-cased for a to z only: accented
// letters match only themselves.
class RecordFind
{
public:
    // The text to look for, prepared once: upper-cased.
    explicit RecordFind(const QByteArray &text);

    const QByteArray &text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }

    // True when the text occurs in the cell; an empty text matches nothing.
    bool matches(QByteArrayView cell) const;

    // The first of rows from..to (from at least 1) whose cell in column col
    // matches, or 0.
    int findNext(const RecordStore &store, int col, int from, int to) const;

private:
    QByteArray m_text;
};
