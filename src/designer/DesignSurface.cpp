/*
 * Keeps the designer's elements in a list and lets each change reach it only through check, which
 * refuses or ignores what a mask line could not hold: add, change, restore and replace call check
 * first and touch the list only when it answers Done. Each path that sets a position passes it
 * through clampPosition, except change, which keeps the old one. Press, drag and release share
 * m_selection, m_deplacement and m_decalage, and remove ends any press. write turns each element
 * into an ElementMasque in list order and hands them all to MaskDescription::write.
 */
#include "DesignSurface.h"

#include "cardfile/MaskDescription.h"
#include "common/Win1252.h"

#include <algorithm>

namespace {

// Both bounds are inclusive: within(0, 0, 255) and within(255, 0, 255) are true, within(256, 0,
// 255) is false.
bool within(int value, int low, int high)
{
    return value >= low && value <= high;
}

// A negative value becomes 0 and one above MaxPosition becomes MaxPosition: -20 gives 0, and 70000
// gives 65535 (0xFFFF).
int clampPosition(int value)
{
    return std::clamp(value, 0, DesignSurface::MaxPosition);
}

} // namespace

// Reserved names are kept in Win1252 upper case, so nameTaken can compare them with a name
// upper-cased the same way.
DesignSurface::DesignSurface(const QStringList &reservedNames)
{
    for (const QString &name : reservedNames)
        m_reservedNames.append(Win1252::upper(Win1252::fromUnicode(name)));
}

// Counted from the list on each call rather than kept, so it follows every add, remove and
// restore.
int DesignSurface::fieldCount() const
{
    return int(std::count_if(m_elements.cbegin(), m_elements.cend(),
        [](const DesignElement &e) { return e.isField(); }));
}

// The name counter and the press offset are left as they are; the counter starts again only in
// startShowing.
void DesignSurface::clear()
{
    m_elements.clear();
    m_selection = -1;
    m_deplacement = false;
}

void DesignSurface::startShowing()
{
    // The element list is kept; only the name counter and the selection start again.
    m_compteurChamps = 0;
    m_selection = -1;
}

QString DesignSurface::fieldsFullMessage()
{
    return QStringLiteral("Vous avez déjà 32 champs");
}

bool DesignSurface::takeFieldNumber(QString *message)
{
    // The limit is on field elements present, not on numbers used up: with 31 fields the counter
    // still rises on each call, so after several cancelled dialogs the proposed name can be
    // CHAMP40.
    if (fieldCount() >= MaxFields) {
        if (message)
            *message = fieldsFullMessage();
        return false;
    }
    ++m_compteurChamps;
    return true;
}

QByteArray DesignSurface::proposedName() const
{
    // With the counter at 3 this gives "CHAMP3"; before any takeFieldNumber it gives "CHAMP0".
    return QByteArrayLiteral("CHAMP") + QByteArray::number(m_compteurChamps);
}

// `except` is the element being replaced, so a text field may keep its own name on a change; -1
// compares with every text field. Only ChampTexte elements count: a label with the same text does
// not.
bool DesignSurface::nameTaken(const QByteArray &name, int except) const
{
    // Valid names are plain ASCII, so upper-casing a to z is enough.
    const QByteArray key = Win1252::upper(name);
    // Reserved names are tested first and no index exempts them.
    if (m_reservedNames.contains(key))
        return true;
    for (int i = 0; i < m_elements.size(); ++i) {
        const DesignElement &e = m_elements.at(i);
        if (i != except && e.genre == GenreElement::ChampTexte && Win1252::upper(e.text) == key)
            return true;
    }
    return false;
}

DesignSurface::Outcome DesignSurface::check(
    const DesignElement &e, int index, QString *message, Value *fault) const
{
    // Each refusal goes through here, so the message and the faulty value are set together, each
    // only when its pointer is given.
    auto refuse = [message, fault](Value value, const QString &text) {
        if (message)
            *message = text;
        if (fault)
            *fault = value;
        return Outcome::Refused;
    };
    switch (e.genre) {
    case GenreElement::Libelle:
        // An empty label is ignored before any other test, so its font is never looked at.
        if (e.text.isEmpty())
            return Outcome::Ignored;
        if (e.text.contains('\t') || e.text.contains('\r') || e.text.contains('\n'))
            return refuse(Value::Text,
                QStringLiteral(
                    "Le texte d'un libellé ne peut contenir ni tabulation ni saut de ligne"));
        // A size of 0 is accepted; 256 is refused.
        if (!within(e.font.size, 0, MaxFontSize))
            return refuse(Value::Font,
                QStringLiteral("La taille de la police doit être comprise entre 0 et 255 points"));
        // The face name is the end of the line, after at most 1024 characters.
        if (e.font.name.contains('\r') || e.font.name.contains('\n')
            || e.font.name.size() > ElementMasque::MaxTail - 11)
            return refuse(Value::Font, QStringLiteral("Le nom de la police ne convient pas"));
        break;
    case GenreElement::ChampTexte:
        if (e.text.isEmpty())
            return Outcome::Ignored;
        // The name rule and its length come before uniqueness, so an invalid name is never
        // reported as a duplicate.
        if (!ElementMasque::isValidName(e.text) || e.text.size() > ElementMasque::MaxTail)
            return refuse(Value::Text, ElementMasque::invalidNameError(e.text));
        if (nameTaken(e.text, index))
            return refuse(Value::Text, ElementMasque::duplicateNameError(e.text));
        if (!within(e.width, MinTextFieldWidth, MaxTextFieldWidth))
            return refuse(Value::Width,
                QStringLiteral(
                    "La largeur d'un champ texte doit être comprise entre 1 et 4095 pixels"));
        break;
    case GenreElement::Ligne:
        // When both sides are out of range the fault names Width; Height is named only when the
        // width is within range.
        if (!within(e.width, 0, MaxShapeSide) || !within(e.height, 0, MaxShapeSide))
            return refuse(within(e.width, 0, MaxShapeSide) ? Value::Height : Value::Width,
                QStringLiteral("La longueur et l'épaisseur d'une ligne doivent être "
                               "comprises entre 0 et 65535 pixels"));
        break;
    case GenreElement::Rectangle:
        if (!within(e.width, 0, MaxShapeSide) || !within(e.height, 0, MaxShapeSide))
            return refuse(within(e.width, 0, MaxShapeSide) ? Value::Height : Value::Width,
                QStringLiteral("La longueur et la largeur d'un rectangle doivent être "
                               "comprises entre 0 et 65535 pixels"));
        // Only rectangles have a thickness test, from 1 to 24 inclusive.
        if (!within(e.thickness, 1, 24))
            return refuse(Value::Thickness,
                QStringLiteral("L'épaisseur de trait doit être comprise entre 1 et 24 pixels"));
        break;
    case GenreElement::Image:
        // A larger picture would be written whole but come back cut.
        if (!within(e.width, 1, MaxPictureSide) || !within(e.height, 1, MaxPictureSide)
            || qint64(e.width) * e.height > MaxPicturePixels)
            return refuse(Value::None,
                QStringLiteral("L'image est trop grande (%1 x %2 pixels) : elle ne doit "
                               "pas dépasser 4095 pixels de côté ni 174 760 pixels "
                               "en tout")
                    .arg(e.width)
                    .arg(e.height));
        {
            // The mask reader leaves out the pictures beyond its budget.
            qint64 pixels = qint64(e.width) * e.height;
            // The sum holds this picture and every other Image element except the one at `index`,
            // which this one would replace, so changing a picture does not count it twice.
            for (int i = 0; i < m_elements.size(); ++i) {
                const DesignElement &other = m_elements.at(i);
                if (i != index && other.genre == GenreElement::Image)
                    pixels += qint64(other.width) * other.height;
            }
            if (pixels > MaskDescription::MaxPicturePixels)
                return refuse(Value::None,
                    QStringLiteral("Les images d'un masque ne peuvent dépasser "
                                   "8 388 608 pixels en tout"));
        }
        break;
    case GenreElement::ChampImage:
        // An image field below 10 on either side is dropped with no message; no upper size is
        // tested here.
        if (e.width < MinImageFieldSide || e.height < MinImageFieldSide)
            return Outcome::Ignored;
        break;
    }
    return Outcome::Done;
}

DesignSurface::Outcome DesignSurface::add(DesignElement e, QSize window, QString *message)
{
    // -1 compares a new text field's name with every text field already there.
    const Outcome outcome = check(e, -1, message);
    if (outcome != Outcome::Done)
        return outcome;
    // Labels and text fields put their top at half the window height; others are centred both
    // ways. A 100 by 40 rectangle in an 800 by 600 window goes to (350, 280), a label 100 wide to
    // (350, 300); an element wider than the window is clamped to x 0.
    const bool topAtHalf = e.genre == GenreElement::Libelle || e.genre == GenreElement::ChampTexte;
    e.x = clampPosition((window.width() - e.width) / 2);
    e.y = clampPosition(topAtHalf ? window.height() / 2 : (window.height() - e.height) / 2);
    m_elements.append(std::move(e));
    return Outcome::Done;
}

DesignSurface::Outcome DesignSurface::change(int index, DesignElement e, QString *message)
{
    // An index out of range is ignored with no message rather than refused.
    if (index < 0 || index >= m_elements.size())
        return Outcome::Ignored;
    const Outcome outcome = check(e, index, message);
    if (outcome != Outcome::Done)
        return outcome;
    // The new values take the old left and top, so a change from a dialog never moves the element.
    e.x = m_elements.at(index).x;
    e.y = m_elements.at(index).y;
    m_elements[index] = std::move(e);
    return Outcome::Done;
}

void DesignSurface::remove(int index)
{
    if (index < 0 || index >= m_elements.size())
        return;
    m_elements.removeAt(index);
    // The selection follows its element, or goes with it.
    if (m_selection == index)
        m_selection = -1;
    else if (m_selection > index)
        --m_selection;
    // Called even when another element was pressed, so drag never runs with a selection that was
    // just set to -1.
    release();
}

DesignSurface::Outcome DesignSurface::restore(int index, DesignElement e, QString *message)
{
    // `index` may equal the size, which puts the element at the end.
    if (index < 0 || index > m_elements.size())
        return Outcome::Ignored;
    // A restored field never went through takeFieldNumber, so the 32-field limit is tested here,
    // as when a removal is undone after the surface has filled up again.
    if (e.isField() && fieldCount() >= MaxFields) {
        if (message)
            *message = fieldsFullMessage();
        return Outcome::Refused;
    }
    // Checked as a new element, with -1: a text field whose name another field has taken since it
    // left is refused.
    const Outcome outcome = check(e, -1, message);
    if (outcome != Outcome::Done)
        return outcome;
    e.x = clampPosition(e.x);
    e.y = clampPosition(e.y);
    m_elements.insert(index, std::move(e));
    // An element put in at or before the selection pushes it one place on, so the selection still
    // names the same element.
    if (m_selection >= index)
        ++m_selection;
    return Outcome::Done;
}

DesignSurface::Outcome DesignSurface::replace(int index, DesignElement e, QString *message)
{
    if (index < 0 || index >= m_elements.size())
        return Outcome::Ignored;
    // Checked with `index`, so the element may keep its own name; unlike change, it takes the
    // position it carries.
    const Outcome outcome = check(e, index, message);
    if (outcome != Outcome::Done)
        return outcome;
    e.x = clampPosition(e.x);
    e.y = clampPosition(e.y);
    m_elements[index] = std::move(e);
    return Outcome::Done;
}

void DesignSurface::moveTo(int index, QPoint position)
{
    // An index out of range is ignored; the press state is not touched.
    if (index < 0 || index >= m_elements.size())
        return;
    m_elements[index].x = clampPosition(position.x());
    m_elements[index].y = clampPosition(position.y());
}

void DesignSurface::press(int index, QPoint offset)
{
    // Any press clears the previous selection first; a press outside every element (index -1)
    // leaves nothing selected and no drag, though the offset is still stored.
    m_deplacement = false;
    m_selection = -1;
    if (index >= 0 && index < m_elements.size()) {
        m_selection = index;
        m_deplacement = true;
    }
    m_decalage = offset;
}

bool DesignSurface::drag(QPoint point)
{
    if (!m_deplacement)
        return false;
    DesignElement &e = m_elements[m_selection];
    // No limit right and down, but for the largest position a line holds.
    const int x = clampPosition(point.x() - m_decalage.x());
    const int y = clampPosition(point.y() - m_decalage.y());
    // False when the clamped position is unchanged, for example when dragging further left while x
    // is already 0.
    if (x == e.x && y == e.y)
        return false;
    e.x = x;
    e.y = y;
    return true;
}

void DesignSurface::release()
{
    m_deplacement = false;
}

bool DesignSurface::write(QList<QByteArray> *lines, QString *error) const
{
    // Converted in surface order; the result, and any error, come from MaskDescription::write.
    QList<ElementMasque> elements;
    elements.reserve(m_elements.size());
    for (const DesignElement &e : m_elements)
        elements.append(e.toElementMasque());
    return MaskDescription::write(elements, lines, error);
}
