#pragma once

#include <QImage>
#include <QString>

#include <functional>

// Loads a picture file chosen by its extension, as the picture chooser offers
// them. Each extension has its own reader; an unknown extension and a file its
// reader cannot read are errors with the message to show. A file is opened
// without waiting and read only when it is a regular file of at most 64 MiB;
// a picture of more than 4 194 304 pixels is refused before it is decoded.
namespace PictureLoader {

// Reads one file; throws CorvaneError when the file cannot be read.
using Reader = std::function<QImage(const QString &path)>;

// The picture in the file, icons and metafiles keeping their transparency
// (a metafile's background is transparent); throws
// CorvaneError ("Extension de fichier graphique inconnue (.%s)" for an
// extension no reader knows).
QImage load(const QString &path);
// The picture in bytes already read, as a file of that extension (lower
// case, no dot) holds it; throws CorvaneError as load() does.
QImage decode(const QByteArray &bytes, const QString &extension);
// The same without throwing: false with the message in `error`.
bool tryLoad(const QString &path, QImage *image, QString *error = nullptr);

// Extensions (lower case, no dot) with a reader.
QStringList extensions();
// Adds or replaces the reader of one extension (lower case, no dot).
void setReader(const QString &extension, Reader reader);

QString unknownExtensionError(const QString &extension);

} // namespace PictureLoader
