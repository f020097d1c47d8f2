#include "PictureLoader.h"

#include "EmfPlayer.h"
#include "PictureLimits.h"
#include "WmfPlayer.h"
#include "formats/CappedRead.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>

#include <cstdlib>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PictureLoader {

namespace {

// Decodes the bytes of one file: false with the message when they hold no
// picture.
using Decoder = std::function<bool(QByteArray bytes, QImage *image, QString *error)>;

bool refuse(QString *error, const QString &message)
{
    *error = message;
    return false;
}

QString cannotOpen(const QString &path)
{
    return QStringLiteral("Impossible d'ouvrir le fichier %1").arg(path);
}

QString unknownExtension(const QString &extension)
{
    return QStringLiteral("Extension de fichier graphique inconnue (.%1)").arg(extension);
}

// The whole file, opened without waiting (a FIFO or a device named like a
// picture must not hang the program) and read only once the open file shows
// itself a regular file within the size limit.
bool readPictureFile(const QString &path, const QString &tooBig, QByteArray *bytes, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return refuse(error, cannotOpen(path));
    struct stat st;
    bool read = false;
    QFile file;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        *error = cannotOpen(path);
    } else if (CappedRead::readWhole(file, PictureLimits::kMaxFileBytes, bytes)
        == CappedRead::Result::TooBig) {
        *error = tooBig;
    } else {
        // A read that fails leaves what was read, refused as damaged if it is.
        read = true;
    }
    file.close();
    ::close(fd);
    return read;
}

// False when a picture of this size is beyond the pixel cap.
bool withinCap(QSize size, QString *error)
{
    if (size.width() > PictureLimits::kMaxSide || size.height() > PictureLimits::kMaxSide
        || qint64(size.width()) * size.height() > PictureLimits::kMaxPixels)
        return refuse(error, PictureLimits::tooLargePicture(size.width(), size.height()));
    return true;
}

// Reads with Qt's own reader of that format only, so a file whose content is
// not of its extension's format is refused rather than guessed. A picture
// beyond the metafiles' pixel limit is refused before it is decoded.
Decoder qtDecoder(const char *format, const char *invalidMessage)
{
    return [format, invalidMessage](QByteArray bytes, QImage *decoded, QString *error) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        reader.setAutoDetectImageFormat(false);
        reader.setDecideFormatFromContent(false);
        if (!withinCap(reader.size(), error))
            return false;
        // A header is no promise: a GIF's frames can outgrow the size it
        // states. Qt refuses to allocate beyond this for any one picture
        // (32 MiB: the pixel cap at 8 bytes a pixel), and the result is
        // checked again.
        static const bool limited = [] {
            QImageReader::setAllocationLimit(32);
            return true;
        }();
        Q_UNUSED(limited);
        QImage image = reader.read();
        if (!withinCap(image.size(), error))
            return false;
        // An icon file may hold several sizes: an icon shows at the system's
        // icon size, 32 x 32, or the closest the file has.
        if (!image.isNull() && reader.imageCount() > 1) {
            const auto distance = [](const QImage &i) {
                return std::abs(i.width() - 32) + std::abs(i.height() - 32);
            };
            for (int n = 1; n < reader.imageCount() && distance(image) > 0; ++n) {
                if (!reader.jumpToImage(n))
                    break;
                if (!withinCap(reader.size(), error))
                    return false;
                const QImage other = reader.read();
                if (!withinCap(other.size(), error))
                    return false;
                if (!other.isNull() && distance(other) < distance(image))
                    image = other;
            }
        }
        if (image.isNull())
            return refuse(error, QString::fromUtf8(invalidMessage));
        *decoded = image;
        return true;
    };
}

// Metafiles are drawn by our own players, on a transparent background.
template<typename Player> Decoder metafileDecoder()
{
    return [](QByteArray bytes, QImage *image, QString *error) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        Player player;
        if (!player.play(&buffer))
            return refuse(error, player.errorString());
        *image = player.image();
        return true;
    };
}

const QMap<QString, Decoder> &decoders()
{
    static const QMap<QString, Decoder> table {
        { QStringLiteral("bmp"), qtDecoder("bmp", "Image bitmap non valide") },
        { QStringLiteral("ico"), qtDecoder("ico", "Icône non valide") },
        { QStringLiteral("gif"), qtDecoder("gif", "Image GIF non valide") },
        { QStringLiteral("emf"), metafileDecoder<EmfPlayer>() },
        { QStringLiteral("wmf"), metafileDecoder<WmfPlayer>() },
    };
    return table;
}

} // namespace

bool decode(const QByteArray &bytes, const QString &extension, QImage *image, QString *error)
{
    const auto it = decoders().constFind(extension.toLower());
    if (it == decoders().constEnd())
        return refuse(error, unknownExtension(extension));
    return (*it)(bytes, image, error);
}

bool tryLoad(const QString &path, QImage *image, QString *error)
{
    QString message;
    if (!error)
        error = &message;
    const QString extension = QFileInfo(path).suffix();
    const auto it = decoders().constFind(extension.toLower());
    if (it == decoders().constEnd())
        return refuse(error, unknownExtension(extension));
    const bool metafile = extension.endsWith(QLatin1String("mf"), Qt::CaseInsensitive);
    QByteArray bytes;
    return readPictureFile(path,
               metafile ? PictureLimits::tooBigFile()
                        : QStringLiteral("Fichier image trop volumineux"),
               &bytes, error)
        && (*it)(bytes, image, error);
}

} // namespace PictureLoader
