// A text file to import: its kind (UTF-8, UTF-16 or neither), its lines cut
// into values, and the records it adds. The first byte picks the separator.
#include "cardfile/RecordStore.h"
#include "formats/TextImport.h"
#include "formats/Utf8Text.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const char separator = (data[0] & 1) ? ';' : '\t';
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    Utf8Text::kind(bytes);
    int replaced = 0;
    Utf8Text::toWin1252(bytes, replaced);

    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    TextImport import(separator);
    if (!import.load(&device))
        return 0;
    RecordStore store;
    const int nbChamps = 1 + (data[0] >> 1) % 32;
    // Near the last row too, where the store runs out of room.
    const int first = (data[0] & 0x80) ? RecordStore::MaxRecords - 2 : 1;
    const int added = import.appendTo(store, first, nbChamps);
    if (added < 0 || first + added - 1 > RecordStore::MaxRecords)
        __builtin_trap();
    // A UTF-16 file's NUL bytes never reach a value.
    if (import.utf16() != TextImport::Utf16::No) {
        for (int r = first; r < first + added; ++r) {
            for (int c = 1; c <= nbChamps; ++c) {
                if (store.cellView(c, r).contains('\0'))
                    __builtin_trap();
            }
        }
    }
    // Imported again over the rows it filled, with another number of
    // fields, it leaves them as an import into an empty store does.
    const int fields = 1 + (nbChamps * 7) % 32;
    const auto importInto = [&](RecordStore &into) {
        QBuffer again(&bytes);
        again.open(QIODevice::ReadOnly);
        TextImport reimport(separator);
        return reimport.load(&again) ? reimport.appendTo(into, first, fields) : -1;
    };
    RecordStore fresh;
    const int count = importInto(store);
    if (count != importInto(fresh))
        __builtin_trap();
    for (int r = first; r < first + count; ++r) {
        const RecordStore::RowCells cells = store.rowCells(r);
        const RecordStore::RowCells expected = fresh.rowCells(r);
        if (cells.count() > fields + 1 || cells.count() != expected.count())
            __builtin_trap();
        for (int c = 0; c < cells.count(); ++c) {
            if (cells[c] != expected[c])
                __builtin_trap();
        }
    }
    return 0;
}
