#pragma once

#include "cardfile/CardFile.h"
#include "formats/RecordFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

namespace TestSupport {

// The bytes a save writes of a card file's records.
inline QByteArray savedRecords(const CardFile &card)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    RecordFile::write(&buffer, card.StringGrid1, card.NbFiches, &error);
    return buffer.data();
}

} // namespace TestSupport
