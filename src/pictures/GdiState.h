#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QSizeF>
#include <QString>
#include <QTransform>

// The drawing state a metafile's records change, as the Windows drawing
// interface keeps it: the selected pen, brush and font as logical values, the
// colours and modes, the mapping from logical units to the device, the clip.

struct GdiPen
{
    enum Style : quint32 { Solid = 0, Dash, Dot, DashDot, DashDotDot, Null, InsideFrame };
    quint32 style = Solid; // the low bits of the pen style
    quint32 endCap = 0; // PS_ENDCAP_* (round, square, flat)
    quint32 join = 0; // PS_JOIN_* (round, bevel, miter)
    qreal width = 0; // logical units; 0 draws one device pixel
    bool geometric = false; // made by ExtCreatePen with PS_GEOMETRIC
    QColor color = Qt::black;
};

struct GdiBrush
{
    enum Style : quint32 {
        Solid = 0,
        Null = 1,
        Hatched = 2,
        Pattern = 3,
        DibPattern = 5,
        DibPatternPt = 6
    };
    quint32 style = Solid;
    QColor color = Qt::white;
    quint32 hatch = 0; // HS_* when hatched
    QImage pattern; // pattern brushes
};

struct GdiFont
{
    qint32 height = 0; // logical units: < 0 character height, > 0 cell height
    qint32 width = 0;
    qint32 escapement = 0; // tenths of a degree, counter-clockwise
    qint32 weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    quint8 pitchAndFamily = 0;
    QString face;
};

struct GdiState
{
    enum MapMode {
        Text = 1,
        LoMetric,
        HiMetric,
        LoEnglish,
        HiEnglish,
        Twips,
        Isotropic,
        Anisotropic
    };

    GdiPen pen;
    GdiBrush brush;
    GdiFont font;

    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    bool opaqueBackground = true;
    quint32 textAlign = 0;
    bool windingFill = false;
    bool clockwiseArcs = false;
    bool smoothStretch = false;

    int mapMode = Text;
    QPointF windowOrg;
    QSizeF windowExt { 1, 1 };
    QPointF viewportOrg;
    QSizeF viewportExt { 1, 1 };
    QTransform world;

    QPointF current; // logical units
    bool clipped = false;
    QRegion clip; // picture pixels
};
