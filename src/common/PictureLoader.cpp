/*
 * Loads a picture file into a QImage by picking a reader from the file's extension, without regard
 * to case. A static table, built on first use, maps lower-case extensions to readers. For bmp, ico
 * and gif these are Qt readers held to that one format; for emf and wmf they are the program's own
 * metafile players. load() throws CorvaneError for an unknown extension or an unreadable file, and
 * tryLoad() turns that into false and a message. setReader() adds or replaces an entry in the same
 * table that load() and extensions() read.
 */
#include "PictureLoader.h"

#include "CorvaneError.h"
#include "EmfPlayer.h"
#include "WmfPlayer.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>

#include <cstdlib>

namespace PictureLoader {

namespace {

// Reads with Qt's own reader of that format only, so a file whose content is
// not of its extension's format is refused rather than guessed.
Reader qtReader(const char *format, const char *invalidMessage)
{
    return [format, invalidMessage](const QString &path) {
        // A missing path or a directory is refused here, with the open error, before QImageReader
        // reports it as a bad image.
        if (!QFileInfo(path).isFile())
            throw CorvaneError(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(path));
        QImageReader reader(path, format);
        // With both switches off the reader keeps the given format's plugin even when the bytes
        // look like another format.
        reader.setAutoDetectImageFormat(false);
        reader.setDecideFormatFromContent(false);
        QImage image = reader.read();
        // An icon file may hold several sizes: an icon shows at the system's
        // icon size, 32 x 32, or the closest the file has.
        if (!image.isNull() && reader.imageCount() > 1) {
            const auto distance = [](const QImage &i) {
                return std::abs(i.width() - 32) + std::abs(i.height() - 32);
            };
            // The search ends early once an exact 32 x 32 image is held. For sizes 16, 48 and 32
            // in that order: 16 and 48 both lie 32 away, so 48 is not nearer and 16 stays; then 32
            // has distance 0 and wins. On a tie the earlier image is kept.
            for (int n = 1; n < reader.imageCount() && distance(image) > 0; ++n) {
                // If the reader cannot move to the next image, the best image found so far is
                // returned.
                if (!reader.jumpToImage(n))
                    break;
                const QImage other = reader.read();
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
template<typename Player> Reader metafileReader()
{
    return [](const QString &path) {
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            throw CorvaneError(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(path));
        Player player;
        // A file the player cannot draw gives the player's own error text as the message.
        if (!player.play(&file))
            throw CorvaneError(player.errorString());
        return player.image();
    };
}

QMap<QString, Reader> &readers()
{
    // The keys must be lower case, because load() and setReader() lower-case the extension before
    // they use it.
    static QMap<QString, Reader> table {
        { QStringLiteral("bmp"), qtReader("bmp", "Image bitmap non valide") },
        { QStringLiteral("ico"), qtReader("ico", "Icône non valide") },
        { QStringLiteral("gif"), qtReader("gif", "Image GIF non valide") },
        { QStringLiteral("emf"), metafileReader<EmfPlayer>() },
        { QStringLiteral("wmf"), metafileReader<WmfPlayer>() },
    };
    return table;
}

} // namespace

QString unknownExtensionError(const QString &extension)
{
    return QStringLiteral("Extension de fichier graphique inconnue (.%1)").arg(extension);
}

QImage load(const QString &path)
{
    // For "photo.BMP" the suffix is "BMP". It is looked up as "bmp", but an error message shows it
    // as written.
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
        // The message is only written when the caller passes an error pointer. If load() throws,
        // *image is left as it was.
        if (error)
            *error = e.message();
        return false;
    }
}

QStringList extensions()
{
    // QMap returns its keys in ascending order, for example bmp, emf, gif, ico, wmf.
    return readers().keys();
}

void setReader(const QString &extension, Reader reader)
{
    readers().insert(extension.toLower(), std::move(reader));
}

} // namespace PictureLoader
