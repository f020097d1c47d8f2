#pragma once

#include <QString>

class QFileDevice;

// Why a file could not be read or written, in French. The common causes are
// found by looking at the path and worded once, for every reader and writer;
// where the path shows none, the import and the export give the system's
// text. A card file's messages are whole sentences that name the file
// without its folder.
class FileProblem
{
public:
    // The cause alone, for the import and the export.
    static QString notRead(const QString &path, const QString &systemText);
    static QString notWritten(const QString &path, const QString &systemText);

    // A card file's messages. missing: the file is not there; notOpened: it
    // could not be opened for reading; notLoaded: it was open, and its reader
    // refused it for `reason`; notCreated: it could not be opened for
    // writing; notSaved: writing it or replacing the old file failed.
    static QString missing(const QString &path);
    static QString notLoaded(const QString &path, const QString &reason);
    static QString notOpened(const QString &path);
    static QString notCreated(const QString &path);
    static QString notSaved(const QFileDevice &file);
};
