// A whole record file (.gwf) read into a store, then written back.
#include "cardfile/RecordFile.h"
#include "cardfile/RecordStore.h"

#include <QBuffer>

#include <algorithm>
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
    // A mask has at most 32 fields.
    if (!RecordFile::write(&out, store, nbFiches, std::min(store.colCount() - 1, 32), &error))
        __builtin_trap();
    return 0;
}
