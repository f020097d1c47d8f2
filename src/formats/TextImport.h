#pragma once

#include "cardfile/RecordStore.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class QFile;
class QIODevice;

// Reads a tab- or semicolon-separated text file and appends its lines to the
// records: one line per record, the values in field order, no header, no
// quoting. Values are trimmed of codes 32 and below; only the first 1024
// characters after a line's first separator are used, and a value keeps at
// most RecordFile::MaxValueLength characters. A line ends at a CR LF, a CR or
// an LF. A UTF-8 file (see Utf8Text) and a UTF-16 file (byte-order mark
// FF FE or FE FF) are converted to Windows-1252; any other file is taken
// byte for byte. The file is read once, whole, into one block that the store
// keeps and the records' cells point into, so no value takes an allocation
// of its own.
class TextImport
{
public:
    explicit TextImport(char separator);
    ~TextImport();

    // Reads the data whole and learns its kind; false, with a French
    // message, when it cannot.
    bool load(QIODevice *device);
    bool loadFile(const QString &path);
    const QString &errorString() const { return m_error; }
    bool isUtf8() const { return m_utf8; }
    enum class Utf16 { No, LittleEndian, BigEndian };
    Utf16 utf16() const { return m_utf16; }

    // Puts the lines read into rows firstRow, firstRow + 1, ... (fields
    // 1..nbChamps; values beyond them are dropped) and returns how many
    // records it added. It stops at the store's last row. The store takes
    // the bytes read: a second call adds nothing.
    int appendTo(RecordStore &store, int firstRow, int nbChamps);
    // Lines were left over because the store was full.
    bool storeFull() const { return m_storeFull; }
    // Characters of a UTF-8 or UTF-16 file that Windows-1252 cannot hold,
    // now "?" (with a UTF-16 file's NULs and broken characters).
    int replaced() const { return m_replaced; }
    static QString replacedText(int count);

private:
    // The whole data, at most 1 GiB of it.
    bool readAll(QByteArray &bytes);
    template<bool Utf8>
    int cutLines(
        RecordStore::KeptRowFill &fill, const char *text, qsizetype size, int first, int fields);
    // A UTF-8 value converted to Windows-1252 over its own bytes.
    QByteArrayView toWin1252InPlace(QByteArrayView value);
    void failRead();

    char m_separator;
    QIODevice *m_device = nullptr;
    std::unique_ptr<QFile> m_file;
    QByteArray m_bytes;
    QString m_error;
    bool m_utf8 = false;
    Utf16 m_utf16 = Utf16::No;
    bool m_storeFull = false;
    bool m_tooBig = false;
    int m_replaced = 0;
};
