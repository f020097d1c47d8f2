// A whole mask file (.ecr): its lines, then the mask they describe.
#include "cardfile/MaskDescription.h"
#include "formats/MaskFile.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QList<QByteArray> lines;
    QString error;
    if (!MaskFile::read(&device, &lines, &error))
        return 0;
    // The lines kept read as the whole file's lines do.
    const QList<QByteArray> whole = MaskFile::parse(bytes);
    if (whole.size() != lines.size())
        __builtin_trap();
    const MaskDescription::Result mask = MaskDescription::read(lines);
    QList<QByteArray> written;
    MaskDescription::write(mask.elements, &written, &error);
    return 0;
}
