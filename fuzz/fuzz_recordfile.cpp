// A whole record file (.gwf) read into a store, then written back.
#include "cardfile/RecordStore.h"
#include "formats/RecordFile.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RecordStore store;
    int tooLong = 0;
    const int nbFiches = RecordFile::parse(
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &store, &tooLong);
    if (nbFiches < 1 || nbFiches > RecordStore::MaxRecords)
        __builtin_trap();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    if (!RecordFile::write(&out, store, nbFiches, &error))
        __builtin_trap();
    // What was written reads back to itself: opening and saving again loses
    // nothing more.
    RecordStore again;
    const int nbAgain = RecordFile::parse(out.data(), &again);
    QBuffer outAgain;
    outAgain.open(QIODevice::WriteOnly);
    if (!RecordFile::write(&outAgain, again, nbAgain, &error) || outAgain.data() != out.data())
        __builtin_trap();
    return 0;
}
