#pragma once

#include "MetafilePlayer.h"

// Draws an enhanced metafile (.emf) into a picture of the size of the frame
// its header gives, at 96 pixels per inch, on a transparent background; a
// frame beyond the pixel caps is drawn smaller. Every record is bounds-checked
// (libUEMF's checks, then ours) before it is used; a damaged file is refused
// whole, records of unknown kinds are skipped.
class EmfPlayer : public MetafilePlayer
{
public:
    EmfPlayer();

    static QString invalidMessage();

private:
    quint64 readHeader(qint64 *counted) override;
    MetafileRecord recordAt(quint64 offset) const override;
    bool playRecord(const MetafileRecord &r) override;
    const GdiObject *findObject(quint32 index, GdiObject *stock) const override;

    void draw(quint32 type, const MetafileRecord &r);
    void playPolygons(quint32 type, const MetafileRecord &r);
    void playText(quint32 type, const MetafileRecord &r);
    void playBitmap(quint32 type, const MetafileRecord &r);
    void playRegion(quint32 type, const MetafileRecord &r);
    void createObject(quint32 type, const MetafileRecord &r);
    QImage bitmap(const MetafileRecord &r, quint32 usage, quint32 offInfo, quint32 cbInfo,
        quint32 offBits, quint32 cbBits, bool keepAlpha = false);
};
