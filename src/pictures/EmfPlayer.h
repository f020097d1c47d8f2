#pragma once

#include "GdiObjectTable.h"

#include <QImage>
#include <QString>

#include <memory>

class GdiCanvas;
struct MetafileRecord;
class QIODevice;

// Draws an enhanced metafile (.emf) into a picture of the size of the frame
// its header gives, at 96 pixels per inch, on a transparent background; a
// frame beyond the pixel caps is drawn smaller. Every record is bounds-checked
// (libUEMF's checks, then ours) before it is used; a damaged file is refused
// whole, records of unknown kinds are skipped.
class EmfPlayer
{
public:
    EmfPlayer();
    ~EmfPlayer();

    // Reads the whole device; false with errorString() when the file cannot
    // be shown.
    bool play(QIODevice *device);
    bool play(const QByteArray &bytes);

    const QImage &image() const { return m_image; }
    const QString &errorString() const { return m_error; }

    static QString invalidMessage();

private:
    void start(const MetafileRecord &header);
    void playRecord(quint32 type, const MetafileRecord &r, const char *end);
    void playPolygons(quint32 type, const MetafileRecord &r);
    void playText(quint32 type, const MetafileRecord &r);
    void playBitmap(quint32 type, const MetafileRecord &r);
    void playRegion(quint32 type, const MetafileRecord &r);
    void createObject(quint32 type, const MetafileRecord &r);
    void selectObject(quint32 index);
    QImage bitmap(const MetafileRecord &r, quint32 usage, quint32 offInfo, quint32 cbInfo,
        quint32 offBits, quint32 cbBits, bool keepAlpha = false);

    QImage m_image;
    QString m_error;
    std::unique_ptr<GdiCanvas> m_canvas;
    GdiObjectTable m_objects;
};
