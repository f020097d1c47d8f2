#include "MaskDescription.h"

#include "common/Win1252.h"

#include <QSet>

MaskDescription::Result MaskDescription::read(
    const QList<QByteArray> &lines, const QStringList &takenNames)
{
    Result result;
    // Field names are plain ASCII once valid, so upper-casing a to z is enough.
    QSet<QByteArray> taken;
    for (const QString &name : takenNames)
        taken.insert(Win1252::upper(Win1252::fromUnicode(name)));

    for (int i = 0; i < lines.size(); ++i) {
        ElementMasque element;
        QString error;
        switch (ElementMasque::parse(lines.at(i), element, &error)) {
        case ElementMasque::ParseResult::Skipped:
            continue;
        case ElementMasque::ParseResult::Error:
            result.error = error;
            result.errorLine = i;
            return result;
        case ElementMasque::ParseResult::Element:
            break;
        }
        if (element.Genre == GenreElement::ChampTexte) {
            const QByteArray key = Win1252::upper(element.NomChamp);
            if (taken.contains(key)) {
                result.error = ElementMasque::duplicateNameError(element.NomChamp);
                result.errorLine = i;
                return result;
            }
            taken.insert(key);
        }
        result.elements.append(std::move(element));
    }
    return result;
}

bool MaskDescription::write(
    const QList<ElementMasque> &elements, QList<QByteArray> *lines, QString *error)
{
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
