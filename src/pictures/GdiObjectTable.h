#pragma once

#include "GdiState.h"

#include <QHash>

#include <set>

// One pen, brush or font a metafile made; other objects (palettes, regions)
// only hold their place so that later indexes stay right.
struct GdiObject
{
    enum Kind { Other, Pen, Brush, Font };
    Kind kind = Other;
    GdiPen pen;
    GdiBrush brush;
    GdiFont font;
};

// The metafile's table of objects. Enhanced metafiles name the index of each
// new object; old metafiles put it in the lowest free slot.
class GdiObjectTable
{
public:
    // False when the index is out of the table; the object is then dropped.
    bool insert(quint32 index, GdiObject object);
    // The index given, or -1 when the table is full.
    qint64 insertFirstFree(GdiObject object);
    const GdiObject *find(quint32 index) const;
    void remove(quint32 index);

private:
    void keepPatternWithinBounds(GdiObject &object) const;

    QHash<quint32, GdiObject> m_objects;
    std::set<quint32> m_freed; // free slots below m_next
    quint32 m_next = 0;
    qint64 m_patternPixels = 0;
};
