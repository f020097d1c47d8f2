#pragma once

#include "ElementMasque.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reads a whole mask description, line by line, from the first to the last.
// Reading stops at the first line that cannot be read; the elements read
// before it are kept.
class MaskDescription
{
public:
    struct Result
    {
        QList<ElementMasque> elements;
        // Empty when every line was read.
        QString error;
        // The 0-based line that stopped the reading, or -1.
        int errorLine = -1;
        // What the user must still be told (lines skipped as malformed,
        // pictures left out), or nothing.
        QString warning;
        // Lines of a kind no mask holds, passed over.
        int skipped = 0;

        bool ok() const { return errorLine < 0; }
    };

    // The pixels all pictures of one mask may hold together; the pictures
    // beyond are read without their pixels, and `warning` says so.
    static constexpr qint64 MaxPicturePixels = 8 * 1024 * 1024;
    static QString tooManyPicturesText(int count);
    static QString skippedLinesText(int count);

    // The names of the card window's own parts: a text field, which the card
    // window names after its field, may not take one.
    static QStringList reservedNames();

    // `takenNames` are names a text field may not take (compared without
    // regard to case), beside the names of the earlier text fields.
    static Result read(const QList<QByteArray> &lines, const QStringList &takenNames = {});

    // Writes every element, one line each; false with the message of the
    // first element that cannot be written, and `lines` left unchanged.
    static bool write(
        const QList<ElementMasque> &elements, QList<QByteArray> *lines, QString *error);
};
