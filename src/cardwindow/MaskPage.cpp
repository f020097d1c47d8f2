#include "MaskPage.h"

#include "MaskImage.h"
#include "maskview/MaskGraphics.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstdlib>

MaskPage::MaskPage(QWidget *parent) : QWidget(parent) { }

MaskPage::~MaskPage()
{
    dropLabelInterfaces();
}

void MaskPage::addLabel(
    const QPoint &at, const QString &caption, const QFont &font, const QColor &color)
{
    // Drawn and measured as a label widget of the page would be: the
    // attributes the mask leaves open come from the page's font.
    MaskDecor label = MaskDecor::label(at, caption, font.resolve(this->font()), color, this);
    // A blank caption says nothing to a screen reader.
    if (!MaskGraphics::plainCaption(caption).trimmed().isEmpty())
        m_reading.append({ int(m_decors.size()), nullptr });
    appendDecor(std::move(label));
}

void MaskPage::addShape(const QRect &geometry, bool filled)
{
    appendDecor(MaskDecor::shape(geometry, filled));
}

void MaskPage::addPicture(const QRect &geometry, const QImage &image, bool whiteBeyond)
{
    appendDecor(MaskDecor::picture(geometry, image, whiteBeyond));
}

void MaskPage::appendDecor(MaskDecor &&decor)
{
    m_layers.append({ int(m_decors.size()), nullptr });
    m_decors.append(std::move(decor));
}

void MaskPage::addField(QWidget *field, const QString &ownName)
{
    if (auto *picture = qobject_cast<MaskImage *>(field)) {
        picture->setDrawnByParent(true);
        m_layers.append({ -1, picture });
    }
    m_fieldReading.insert(field, int(m_reading.size()));
    m_reading.append({ -1, field });
    m_ownNames.insert(field, ownName);
}

void MaskPage::finishBuilding()
{
    for (const ReadingItem &item : std::as_const(m_reading)) {
        if (!item.field)
            continue;
        const QString caption = captionFor(item.field);
        item.field->setAccessibleName(caption.isEmpty() ? m_ownNames.value(item.field) : caption);
    }
    maskCoveredImageFields();
    update();
    tellScreenReader();
}

void MaskPage::clear()
{
    dropLabelInterfaces();
    m_decors.clear();
    m_layers.clear();
    m_reading.clear();
    m_fieldReading.clear();
    m_ownNames.clear();
    update();
}

// A click on an image field where a later decoration covers it is the
// decoration's, which takes no clicks: it goes to the page.
void MaskPage::maskCoveredImageFields()
{
    for (qsizetype k = 0; k < m_layers.size(); ++k) {
        MaskImage *field = m_layers.at(k).field;
        if (!field)
            continue;
        const QRect box = field->geometry();
        QRegion covered;
        for (qsizetype j = k + 1; j < m_layers.size(); ++j) {
            // A later image field is a widget above this one already.
            const int decor = m_layers.at(j).decor;
            const QRect over = decor < 0 ? QRect() : m_decors.at(decor).geometry & box;
            if (!over.isEmpty())
                covered += over;
        }
        const QRegion open = QRegion(box).subtracted(covered);
        field->setAttribute(Qt::WA_TransparentForMouseEvents, open.isEmpty());
        if (covered.isEmpty() || open.isEmpty())
            field->clearMask();
        else
            field->setMask(open.translated(-box.topLeft()));
    }
}

int MaskPage::decorAt(const QPoint &point) const
{
    for (qsizetype k = m_layers.size() - 1; k >= 0; --k) {
        const int decor = m_layers.at(k).decor;
        if (decor >= 0 && m_decors.at(decor).geometry.contains(point))
            return decor;
    }
    return -1;
}

namespace {

bool overlapsVertically(const QRect &a, const QRect &b)
{
    return a.top() <= b.bottom() && a.bottom() >= b.top();
}

bool overlapsHorizontally(const QRect &a, const QRect &b)
{
    return a.left() <= b.right() && a.right() >= b.left();
}

} // namespace

QString MaskPage::captionFor(const QWidget *field) const
{
    const QRect box = field->geometry();
    // A label that has another field between it and this one is that
    // field's: "Nom [____]   [photo]" does not name the photo "Nom".
    const auto taken = [&](const QRect &label, bool onLine) {
        for (const ReadingItem &item : m_reading) {
            if (!item.field || item.field == field)
                continue;
            const QRect other = item.field->geometry();
            if (onLine && other.left() >= label.center().x() && other.left() < box.left()
                && overlapsVertically(other, label))
                return true;
            if (!onLine && other.top() >= label.center().y() && other.top() < box.top()
                && overlapsHorizontally(other, label))
                return true;
        }
        return false;
    };
    // The candidates, nearest first: left on the field's line (ending
    // furthest right), else above it (the nearest above, then the one best
    // aligned with it); on a tie the later label, drawn over the other.
    struct Candidate
    {
        const MaskDecor *label;
        bool onLine;
        int distance;
        int shift;
    };
    QList<Candidate> candidates;
    for (const MaskDecor &d : m_decors) {
        if (d.kind != MaskDecor::Label)
            continue;
        const QRect &l = d.geometry;
        if (overlapsVertically(l, box) && l.center().x() < box.left())
            candidates.append({ &d, true, box.left() - l.right(), 0 });
        else if (l.center().y() < box.top() && overlapsHorizontally(l, box))
            candidates.append(
                { &d, false, box.top() - l.bottom(), std::abs(l.left() - box.left()) });
    }
    std::stable_sort(
        candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
            if (a.onLine != b.onLine)
                return a.onLine;
            if (a.distance != b.distance)
                return a.distance < b.distance;
            if (a.shift != b.shift)
                return a.shift < b.shift;
            return a.label > b.label;
        });
    for (const Candidate &c : std::as_const(candidates)) {
        const QString caption = MaskGraphics::plainCaption(c.label->text).trimmed();
        if (!caption.isEmpty() && !taken(c.label->geometry, c.onLine))
            return caption;
    }
    return QString();
}

void MaskPage::dropLabelInterfaces()
{
    for (const QAccessible::Id id : std::as_const(m_labelIds))
        QAccessible::deleteAccessibleInterface(id);
    m_labelIds.clear();
}

// One event for the whole page, however many elements it holds: the page
// comes anew, and a screen reader reads its children again. (Qt's bridge
// sends a "reorder" as one malformed signal per child, which AT-SPI clients
// drop.)
void MaskPage::tellScreenReader()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&event);
}

QRect MaskPage::layerGeometry(const Layer &layer) const
{
    if (layer.decor >= 0)
        return m_decors.at(layer.decor).geometry;
    return layer.field && !layer.field->isHidden() ? layer.field->geometry() : QRect();
}

// The part of a decoration that hides what lies under it: a label's box, a
// line's (filled white), the white a picture leaves right of its data.
QRect MaskPage::opaquePart(const MaskDecor &decor)
{
    switch (decor.kind) {
    case MaskDecor::Label:
    case MaskDecor::Line:
        return decor.geometry;
    case MaskDecor::Rectangle:
        return QRect();
    case MaskDecor::Picture:
        if (!decor.whiteBeyond || decor.image.isNull())
            return QRect();
        return decor.geometry.adjusted(decor.image.width(), 0, 0, 0);
    }
    return QRect();
}

void MaskPage::paintEvent(QPaintEvent *event)
{
    // Elements piled on one another cost what shows of them, as controls of
    // their own would: what later elements hide entirely is not drawn, and
    // each element is drawn within the part of it that shows. Topmost
    // first, the layers that show and that part of each.
    struct Shown
    {
        const Layer *layer;
        QRect part;
    };
    QList<Shown> shown;
    QRegion open = event->region();
    for (qsizetype k = m_layers.size() - 1; k >= 0 && !open.isEmpty(); --k) {
        const Layer &layer = m_layers.at(k);
        const QRect geometry = layerGeometry(layer);
        if (geometry.isEmpty() || !open.intersects(geometry))
            continue;
        shown.append({ &layer, open.intersected(geometry).boundingRect() });
        if (layer.decor >= 0)
            open -= opaquePart(m_decors.at(layer.decor));
    }

    const QBrush background = palette().brush(backgroundRole());
    QPainter p(this);
    for (qsizetype k = shown.size() - 1; k >= 0; --k) {
        const Layer &layer = *shown.at(k).layer;
        const MaskDecor *decor = layer.decor >= 0 ? &m_decors.at(layer.decor) : nullptr;
        const QRect geometry = layerGeometry(layer);
        p.save();
        p.translate(geometry.topLeft());
        const QRect box(QPoint(0, 0), geometry.size());
        p.setClipRect(shown.at(k).part.translated(-geometry.topLeft()));
        // A label's box is opaque, of the page's colour.
        if (decor)
            decor->draw(&p, box, background);
        else
            MaskGraphics::drawPicture(&p, box, layer.field->image(), false);
        p.restore();
    }
}
