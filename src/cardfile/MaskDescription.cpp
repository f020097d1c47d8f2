/*
 * Turns the lines of a mask description into elements, checking the text-field names and capping
 * the pixels that pictures may hold together. ElementMasque::parse reads each line: skipped lines
 * are counted, and the first error stops the reading and records its line. A text field whose
 * upper-cased name is already taken also stops the reading. Pictures are added up in order, and
 * one that would pass the cap keeps its element but loses its pixels. The warnings are built on
 * every return, error or not, and write turns elements back into lines, all or none.
 */
#include "MaskDescription.h"

#include "common/Win1252.h"

#include <QSet>

MaskDescription::Result MaskDescription::read(
    const QList<QByteArray> &lines, const QStringList &takenNames)
{
    Result result;
    // Field names are plain ASCII once valid, so upper-casing a to z is enough.
    QSet<QByteArray> taken;
    // Names are turned into Windows-1252 bytes first, so they compare with the field names, which
    // are bytes.
    for (const QString &name : takenNames)
        taken.insert(Win1252::upper(Win1252::fromUnicode(name)));

    qint64 pixels = 0;
    int dropped = 0;
    // What was passed over is told also when a later line stops the reading.
    auto finish = [&]() -> Result & {
        QStringList warnings;
        if (result.skipped > 0)
            warnings << skippedLinesText(result.skipped);
        if (dropped > 0)
            warnings << tooManyPicturesText(dropped);
        // Empty when nothing was skipped and no picture was dropped; otherwise one sentence per
        // line.
        result.warning = warnings.join(QLatin1Char('\n'));
        return result;
    };
    for (int i = 0; i < lines.size(); ++i) {
        ElementMasque element;
        QString error;
        switch (ElementMasque::parse(lines.at(i), element, &error)) {
        case ElementMasque::ParseResult::Skipped:
            ++result.skipped;
            continue;
        case ElementMasque::ParseResult::Error:
            result.error = error;
            result.errorLine = i;
            return finish();
        case ElementMasque::ParseResult::Element:
            break;
        }
        if (element.Genre == GenreElement::ChampTexte) {
            const QByteArray key = Win1252::upper(element.NomChamp);
            // The check comes before the insert, so fields named "Nom" and then "NOM" stop at the
            // second.
            if (taken.contains(key)) {
                result.error = ElementMasque::duplicateNameError(element.NomChamp);
                result.errorLine = i;
                return finish();
            }
            taken.insert(key);
        }
        if (!element.Pixels.isNull()) {
            pixels += qint64(element.Pixels.pixels.size());
            if (pixels > MaxPicturePixels) {
                // Taking the picture back out keeps the total to the pictures kept, so a later,
                // smaller one can still fit: pictures of 6 000 000, 3 000 000 and 2 000 000 pixels
                // keep the first and third (8 000 000 in all) and drop the second.
                pixels -= qint64(element.Pixels.pixels.size());
                element.Pixels = MaskPicture();
                ++dropped;
            }
        }
        result.elements.append(std::move(element));
    }
    return finish();
}

QStringList MaskDescription::reservedNames()
{
    return { QStringLiteral("PageControl1"), QStringLiteral("TabSheet1"),
        QStringLiteral("TabSheet2"), QStringLiteral("StringGrid1"), QStringLiteral("SaveDialog1"),
        QStringLiteral("OpenDialog1"), QStringLiteral("SaveDialog2"),
        QStringLiteral("OpenPictureDialog1") };
}

QString MaskDescription::skippedLinesText(int count)
{
    if (count == 1)
        return QStringLiteral("Une ligne mal formée du fichier masque n'a pas été lue.");
    return QStringLiteral("%1 lignes mal formées du fichier masque n'ont pas été lues.").arg(count);
}

QString MaskDescription::tooManyPicturesText(int count)
{
    return QStringLiteral("Le masque contient trop d'images : %1 image(s) au-delà de 8 388 608 "
                          "pixels en tout ne sont pas affichées.")
        .arg(count);
}

bool MaskDescription::write(
    const QList<ElementMasque> &elements, QList<QByteArray> *lines, QString *error)
{
    // The lines are built in a local list and moved in only at the end; this is how a failing
    // element leaves `lines` as it was.
    QList<QByteArray> out;
    out.reserve(elements.size());
    for (const ElementMasque &element : elements) {
        QByteArray line;
        if (!element.write(&line, error))
            return false;
        out.append(std::move(line));
    }
    *lines = std::move(out);
    return true;
}
