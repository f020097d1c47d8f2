#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Loads a picture file chosen by its extension, as the picture chooser offers
// them (.bmp, .ico, .gif, .emf, .wmf, in either case). Each extension has its
// own reader; an unknown extension and a file its reader cannot read are
// refused with the message to show. A file is opened without waiting and read
// only when it is a regular file of at most 64 MiB; a picture of more than
// 4 194 304 pixels is refused before it is decoded.
namespace PictureLoader {

// The picture in the file, icons and metafiles keeping their transparency (a
// metafile's background is transparent); false with the message in `error`
// ("Extension de fichier graphique inconnue (.%s)" for an extension no reader
// knows).
bool tryLoad(const QString &path, QImage *image, QString *error = nullptr);
// The picture in bytes already read, as a file of that extension (no dot)
// holds it; false with the message as tryLoad().
bool decode(const QByteArray &bytes, const QString &extension, QImage *image, QString *error);

} // namespace PictureLoader
