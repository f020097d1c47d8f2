#pragma once

#include "GdiObjectTable.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>

class GdiCanvas;
class QIODevice;
struct MetafileRecord;

// Draws an old Windows metafile (.wmf) into a picture of the size its
// placeable header gives (at 96 pixels per inch), or else of its window's
// extent in pixels, or else of the bounds of its records' coordinates, on a
// transparent background; a frame beyond the pixel caps is drawn smaller.
// Every record is checked against the file (libUEMF's readers, then ours)
// before it is used; a damaged file is refused whole, records of unknown kinds
// are skipped. ANSI text and font names are Windows-1252.
class WmfPlayer
{
public:
    WmfPlayer();
    ~WmfPlayer();

    // Reads the whole device; false with errorString() when the file cannot
    // be shown.
    bool play(QIODevice *device);
    bool play(const QByteArray &bytes);

    const QImage &image() const { return m_image; }
    const QString &errorString() const { return m_error; }

    static QString invalidMessage();

private:
    // The window the file sets; else, with `reached` set, the bounds of what
    // its records reach, in device units.
    QRectF windowOfRecords(const char *begin, quint64 first, quint64 end, bool *reached) const;
    void start(const QRectF &window, qreal pixelsPerUnit, bool deviceWindow);
    void playRecord(quint32 type, const MetafileRecord &r);
    void playText(quint32 type, const MetafileRecord &r);
    void playPolygons(quint32 type, const MetafileRecord &r);
    void playBitmap(quint32 type, const MetafileRecord &r);
    void createObject(quint32 type, const MetafileRecord &r);
    void selectObject(quint32 index);
    void drawBitmap(const MetafileRecord &r, const char *dib, const QRectF &destination,
        QPointF source, QSizeF sourceSize, bool bottomUp, quint32 rop);

    QImage m_image;
    QString m_error;
    std::unique_ptr<GdiCanvas> m_canvas;
    GdiObjectTable m_objects;
};
