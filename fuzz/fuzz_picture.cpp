// A picture file of each extension the loader reads: the first byte picks
// the extension, the rest is the file.
#include "pictures/PictureLimits.h"
#include "pictures/PictureLoader.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Metafiles draw text: fonts need a GUI application, offscreen.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const char *const kExtensions[] = { "bmp", "ico", "gif", "emf", "wmf" };
    if (size == 0)
        return 0;
    const QString extension = QLatin1String(kExtensions[data[0] % 5]);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QImage image;
    QString error;
    if (PictureLoader::decode(bytes, extension, &image, &error)
        && qint64(image.width()) * image.height() > PictureLimits::kMaxPixels)
        __builtin_trap();
    return 0;
}
