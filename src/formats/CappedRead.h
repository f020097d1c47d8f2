#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Reads all that a device still holds, within a cap on its size, so that a
// file from elsewhere cannot take the machine's memory. A device that knows
// its size is checked before anything is read, then read into one block of
// that size with no slack beside it; a sequential one is read in pieces and
// refused as soon as it passes the cap.
class CappedRead
{
public:
    enum class Result { Read, NotOpen, TooBig, Failed };

    // On Failed, `bytes` holds what was read before the failure; otherwise
    // it holds the bytes read, or nothing.
    static Result readWhole(QIODevice &device, qint64 cap, QByteArray *bytes);
    // As above; false with the French reason: that the device is not open
    // for reading, `tooBig`, or that reading failed.
    static bool readWhole(
        QIODevice &device, qint64 cap, const QString &tooBig, QByteArray *bytes, QString *error);
};
