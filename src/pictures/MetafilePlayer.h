#pragma once

#include "GdiObjectTable.h"

#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <memory>

class GdiCanvas;
struct MetafileRecord;
class QIODevice;

// What the players of enhanced and old metafiles share: the file read whole
// within the caps, the walk through its records up to the end record, the
// picture on a transparent background and the canvas drawing into it, the
// table of objects the records make and select. Each kind reads its own
// headers and records; a damaged file is refused whole, with the message of
// its kind.
class MetafilePlayer
{
public:
    virtual ~MetafilePlayer();

    // Reads the whole device; false with errorString() when the file cannot
    // be shown.
    bool play(QIODevice *device);
    bool play(const QByteArray &bytes);

    const QImage &image() const { return m_image; }
    const QString &errorString() const { return m_error; }

protected:
    // `invalidMessage`: what a damaged file of this kind is refused with.
    explicit MetafilePlayer(QString invalidMessage);

    // Reads the headers and starts the picture (startPicture). Returns where
    // the first record after them starts, and in `counted` the records the
    // headers count for.
    virtual quint64 readHeader(qint64 *counted) = 0;
    // The record at `offset`, refused when it does not lie within the file.
    virtual MetafileRecord recordAt(quint64 offset) const = 0;
    // Plays one record; false at the end record.
    virtual bool playRecord(const MetafileRecord &r) = 0;
    // The object `index` names; a stock object is made into `stock`.
    virtual const GdiObject *findObject(quint32 index, GdiObject *stock) const;

    // The picture, transparent, and the canvas that draws into it.
    void startPicture(QSize size, const QTransform &deviceToPicture, QSizeF pixelsPerMm);
    // Makes the object `index` names the state's pen, brush or font.
    void selectObject(quint32 index);
    // Charges the decoding of a bitmap of `pixels` to the canvas; false when
    // it has none, or when the work allowed is spent.
    bool chargeBitmap(qint64 pixels);

    // The file's bytes while it plays; zero bytes follow them, so that a
    // fixed-size read at the end of a short record stays inside the buffer.
    QByteArrayView file() const { return m_file; }
    GdiCanvas &canvas() { return *m_canvas; }
    GdiObjectTable &objects() { return m_objects; }
    const GdiObjectTable &objects() const { return m_objects; }

private:
    QString m_invalidMessage;
    QByteArrayView m_file;
    QImage m_image;
    QString m_error;
    std::unique_ptr<GdiCanvas> m_canvas;
    GdiObjectTable m_objects;
};
