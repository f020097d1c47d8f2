#pragma once

#include "MetafilePlayer.h"

#include <QRectF>

// Draws an old Windows metafile (.wmf) into a picture of the size its
// placeable header gives (at 96 pixels per inch), or else of its window's
// extent in pixels, or else of the bounds of its records' coordinates, on a
// transparent background; a frame beyond the pixel caps is drawn smaller.
// Every record is checked against the file (libUEMF's readers, then ours)
// before it is used; a damaged file is refused whole, records of unknown kinds
// are skipped. ANSI text and font names are Windows-1252.
class WmfPlayer : public MetafilePlayer
{
public:
    WmfPlayer();

    static QString invalidMessage();

private:
    quint64 readHeader(qint64 *counted) override;
    MetafileRecord recordAt(quint64 offset) const override;
    bool playRecord(const MetafileRecord &r) override;

    // The window the file sets; else, with `reached` set, the bounds of what
    // its records reach, in device units.
    QRectF windowOfRecords(quint64 first, bool *reached) const;
    void fitWindow(const QRectF &window, qreal pixelsPerUnit, bool deviceWindow);
    void draw(quint32 type, const MetafileRecord &r);
    void playText(quint32 type, const MetafileRecord &r);
    void playPolygons(quint32 type, const MetafileRecord &r);
    void playBitmap(quint32 type, const MetafileRecord &r);
    void createObject(quint32 type, const MetafileRecord &r);
    void drawBitmap(const MetafileRecord &r, const char *dib, const QRectF &destination,
        QPointF source, QSizeF sourceSize, bool bottomUp, quint32 rop);
};
