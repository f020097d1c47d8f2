#include "Fonts.h"

#include <QStringList>

namespace Fonts {

namespace {

// Faces of Windows and their free look-alikes of the same advances, with the
// average character width (xAvgCharWidth, in 2048ths of the em) the Windows
// face states for its regular style: the width a file's font width is
// measured against. The fallback is the usual face of its kind on Debian.
struct StandIn
{
    const char *face;
    const char *standIn;
    const char *fallback;
    int averageWidth;
};

constexpr StandIn kStandIns[] = {
    { "Arial", "Liberation Sans", "DejaVu Sans", 904 },
    { "Times New Roman", "Liberation Serif", "DejaVu Serif", 821 },
    { "Courier New", "Liberation Mono", "DejaVu Sans Mono", 1229 },
};

} // namespace

void installSubstitutions()
{
    for (const StandIn &s : kStandIns)
        QFont::insertSubstitutions(QString::fromLatin1(s.face),
            { QString::fromLatin1(s.standIn), QString::fromLatin1(s.fallback) });
    const QStringList sans = { QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans") };
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("System"), sans);
}

QFont pixelFont(const QString &family, int pixelSize, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

qreal namedAverageWidth(const QString &face, const QString &drawnFamily)
{
    for (const StandIn &s : kStandIns) {
        if (face.compare(QLatin1String(s.face), Qt::CaseInsensitive) == 0
            && drawnFamily.compare(QLatin1String(s.standIn), Qt::CaseInsensitive) == 0)
            return s.averageWidth / 2048.0;
    }
    return 0;
}

} // namespace Fonts
