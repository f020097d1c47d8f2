#include "PictureLoader.h"

#include "EmfPlayer.h"
#include "WmfPlayer.h"
#include "common/CorvaneError.h"

#include "PictureLimits.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PictureLoader {

namespace {

// Decodes the bytes of one file; throws CorvaneError when they are no picture.
using Decoder = std::function<QImage(QByteArray bytes)>;

QString cannotOpen(const QString &path)
{
    return QStringLiteral("Impossible d'ouvrir le fichier %1").arg(path);
}

// The whole file, opened without waiting (a FIFO or a device named like a
// picture must not hang the program) and read only once the open file shows
// itself a regular file within the size limit.
QByteArray readPictureFile(const QString &path, const QString &tooBig)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw CorvaneError(cannotOpen(path));
    struct stat st;
    QByteArray bytes;
    QString error;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = cannotOpen(path);
    } else if (st.st_size > PictureLimits::kMaxFileBytes) {
        error = tooBig;
    } else {
        bytes.resize(qsizetype(st.st_size));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += got;
        }
        // A file that shrank meanwhile is read as it now is.
        bytes.truncate(done);
    }
    ::close(fd);
    if (!error.isEmpty())
        throw CorvaneError(error);
    return bytes;
}

// The decoded picture, refused when it is larger than the pixel cap.
QImage checked(const QImage &image)
{
    if (image.width() > PictureLimits::kMaxSide || image.height() > PictureLimits::kMaxSide
        || qint64(image.width()) * image.height() > PictureLimits::kMaxPixels)
        throw CorvaneError(PictureLimits::tooLargePicture(image.width(), image.height()));
    return image;
}

// Reads with Qt's own reader of that format only, so a file whose content is
// not of its extension's format is refused rather than guessed. A picture
// beyond the metafiles' pixel limit is refused before it is decoded.
Decoder qtDecoder(const char *format, const char *invalidMessage)
{
    return [format, invalidMessage](QByteArray bytes) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        reader.setAutoDetectImageFormat(false);
        reader.setDecideFormatFromContent(false);
        const auto checkSize = [&reader] {
            const QSize size = reader.size();
            if (size.width() > PictureLimits::kMaxSide || size.height() > PictureLimits::kMaxSide
                || qint64(size.width()) * size.height() > PictureLimits::kMaxPixels)
                throw CorvaneError(PictureLimits::tooLargePicture(size.width(), size.height()));
        };
        checkSize();
        // A header is no promise: a GIF's frames can outgrow the size it
        // states. Qt refuses to allocate beyond this for any one picture
        // (32 MiB: the pixel cap at 8 bytes a pixel), and the result is
        // checked again.
        static const bool limited = [] {
            QImageReader::setAllocationLimit(32);
            return true;
        }();
        Q_UNUSED(limited);
        QImage image = checked(reader.read());
        // An icon file may hold several sizes: an icon shows at the system's
        // icon size, 32 x 32, or the closest the file has.
        if (!image.isNull() && reader.imageCount() > 1) {
            const auto distance = [](const QImage &i) {
                return std::abs(i.width() - 32) + std::abs(i.height() - 32);
            };
            for (int n = 1; n < reader.imageCount() && distance(image) > 0; ++n) {
                if (!reader.jumpToImage(n))
                    break;
                checkSize();
                const QImage other = checked(reader.read());
                if (!other.isNull() && distance(other) < distance(image))
                    image = other;
            }
        }
        if (image.isNull())
            throw CorvaneError(QString::fromUtf8(invalidMessage));
        return image;
    };
}

// Metafiles are drawn by our own players, on a transparent background.
template<typename Player> Decoder metafileDecoder()
{
    return [](QByteArray bytes) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        Player player;
        if (!player.play(&buffer))
            throw CorvaneError(player.errorString());
        return player.image();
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

QMap<QString, Reader> &readers()
{
    static QMap<QString, Reader> table = [] {
        QMap<QString, Reader> t;
        for (const QString &extension : decoders().keys()) {
            const bool metafile = extension.endsWith(QLatin1String("mf"));
            t.insert(extension, [extension, metafile](const QString &path) {
                return decode(readPictureFile(path,
                                  metafile ? PictureLimits::tooBigFile()
                                           : QStringLiteral("Fichier image trop volumineux")),
                    extension);
            });
        }
        return t;
    }();
    return table;
}

} // namespace

QString unknownExtensionError(const QString &extension)
{
    return QStringLiteral("Extension de fichier graphique inconnue (.%1)").arg(extension);
}

QImage decode(const QByteArray &bytes, const QString &extension)
{
    const auto it = decoders().constFind(extension.toLower());
    if (it == decoders().constEnd())
        throw CorvaneError(unknownExtensionError(extension));
    return (*it)(bytes);
}

QImage load(const QString &path)
{
    const QString extension = QFileInfo(path).suffix();
    const auto it = readers().constFind(extension.toLower());
    if (it == readers().constEnd())
        throw CorvaneError(unknownExtensionError(extension));
    return (*it)(path);
}

bool tryLoad(const QString &path, QImage *image, QString *error)
{
    try {
        *image = load(path);
        return true;
    } catch (const CorvaneError &e) {
        if (error)
            *error = e.message();
        return false;
    }
}

QStringList extensions()
{
    return readers().keys();
}

void setReader(const QString &extension, Reader reader)
{
    readers().insert(extension.toLower(), std::move(reader));
}

} // namespace PictureLoader
