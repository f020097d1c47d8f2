// One mask description line, as the card window reads it.
#include "cardfile/ElementMasque.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ElementMasque element;
    QString error;
    const QByteArrayView line(reinterpret_cast<const char *>(data), qsizetype(size));
    if (ElementMasque::parse(line, element, &error) == ElementMasque::ParseResult::Element) {
        // What was read writes back, or is refused with a message.
        QByteArray written;
        if (!element.write(&written, &error) && error.isEmpty())
            __builtin_trap();
    }
    return 0;
}
