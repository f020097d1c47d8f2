#pragma once

#include <QString>

class QIODevice;
class RecordStore;

// Writes records 1..nbFiches as text: one line per record, fields
// 1..nbChamps joined by the separator, each line ended by CR LF; no header,
// no quoting, the values' bytes as they are.
class TextExport
{
public:
    // False, with a French message, when the device takes less than written.
    static bool write(QIODevice *device, const RecordStore &store, int nbFiches, int nbChamps,
        char separator, QString *error);
    // Saved whole or not at all: a failed export leaves a file of that name
    // as it was.
    static bool writeFile(const QString &path, const RecordStore &store, int nbFiches, int nbChamps,
        char separator, QString *error);

    // The chosen path, with the file type's extension appended when the path
    // holds no "." at all (folders included).
    static QString fileName(const QString &chosen, int filterIndex);

private:
    static bool writeRecords(
        QIODevice *device, const RecordStore &store, int nbFiches, int nbChamps, char separator);
};
