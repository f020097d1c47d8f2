#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Text files written as UTF-8, taken into the program's Windows-1252 bytes.
// A file is taken as UTF-8 when it starts with a byte-order mark, or when it
// holds bytes above 127 and every one of them is part of a valid UTF-8
// sequence; a Windows-1252 file with accented letters almost never does.
class Utf8Text
{
public:
    static bool startsWithBom(QByteArrayView data);
    static QByteArrayView withoutBom(QByteArrayView data);
    // What the bytes are: ASCII only; bytes above 127 that all form valid
    // UTF-8 sequences (no overlong forms, no surrogates, nothing above
    // U+10FFFF); or anything else.
    enum class Kind { Ascii, Utf8, Other };
    static Kind kind(QByteArrayView data);
    // The same for the bytes before the first `stop`, or all of them.
    static Kind kindUpTo(QByteArrayView data, char stop);

    // The number of bytes the first `chars` characters take.
    static qsizetype bytesOfChars(QByteArrayView text, qsizetype chars);
    // Converts to Windows-1252; a character it cannot hold becomes "?" and is
    // counted in `replaced`.
    static QByteArray toWin1252(QByteArrayView text, int &replaced);
};
