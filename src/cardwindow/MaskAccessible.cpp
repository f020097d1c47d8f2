/*
 * Gives Qt's accessibility, through an installed factory, the objects for the card page and for
 * its image fields drawn by the page. The page object lists as children the page's reading order
 * first, then any other child widget. A field answers through its own widget's interface. A label
 * has no widget, so it gets a LabelAccessible, made on first request and registered with Qt; the
 * page keeps its id and frees it. The label reads its caption, box and state from the page's
 * decors() by its reading index.
 */
#include "MaskAccessible.h"

#include "MaskImage.h"
#include "MaskPage.h"
#include "maskview/MaskGraphics.h"

#include <QAccessibleWidget>
#include <QWindow>

namespace {

// A label of the page: no widget of its own, so it answers from the page.
class LabelAccessible : public QAccessibleInterface
{
public:
    // m_index is a position in the page's readingOrder(), not in decors().
    LabelAccessible(const MaskPage *page, int index) : m_page(page), m_index(index) { }

    int readingIndex() const { return m_index; }
    const MaskPage *page() const { return m_page; }

    // Becomes invalid once the reading order shrinks below the index, as after clear(). text() and
    // rect() then answer empty.
    bool isValid() const override { return m_index < m_page->readingOrder().size(); }
    // With no object, indexOfChild() finds a label through its dynamic_cast branch instead.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_page->window()->windowHandle(); }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        // This is the page's own interface, which the factory below makes a PageAccessible.
        return QAccessible::queryAccessibleInterface(const_cast<MaskPage *>(m_page));
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return QString();
        // The same plainCaption, trimmed, that addLabel tested before putting the label in the
        // reading order.
        return MaskGraphics::plainCaption(decor().text).trimmed();
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!isValid() || !m_page->isVisible())
            return QRect();
        const QRect box = decor().geometry;
        // The decoration's box is in page coordinates and is mapped to screen coordinates, as
        // rect() must answer.
        return QRect(m_page->mapToGlobal(box.topLeft()), box.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_page->isVisible();
        // A label is offscreen when the page is hidden or the label's box lies wholly outside the
        // page's rect.
        state.offscreen = state.invisible || !m_page->rect().intersects(decor().geometry);
        return state;
    }

private:
    const MaskDecor &decor() const
    {
        // Valid only for label items: label() is asked only for reading items without a field,
        // whose decor indexes decors().
        return m_page->decors().at(m_page->readingOrder().at(m_index).decor);
    }

    const MaskPage *m_page;
    int m_index;
};

// The page: its labels and fields in mask order, then any other child widget.
class PageAccessible : public QAccessibleWidget
{
public:
    explicit PageAccessible(MaskPage *page) : QAccessibleWidget(page) { }

    // For example, 3 reading items and 2 other widgets give 5 children, and indices 3 and 4 are
    // the others.
    int childCount() const override { return int(page()->readingOrder().size() + others().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<MaskPage::ReadingItem> &reading = page()->readingOrder();
        if (index < 0)
            return nullptr;
        if (index < reading.size()) {
            const MaskPage::ReadingItem &item = reading.at(index);
            return item.field ? QAccessible::queryAccessibleInterface(item.field) : label(index);
        }
        const QList<QWidget *> rest = others();
        const qsizetype i = index - reading.size();
        return i < rest.size() ? QAccessible::queryAccessibleInterface(rest.at(i)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        // A label's child index is its reading index, but only for a label of this page.
        if (const auto *label = dynamic_cast<const LabelAccessible *>(child))
            return label->page() == page() ? label->readingIndex() : -1;
        const auto *widget = qobject_cast<const QWidget *>(child->object());
        // A field is found by its reading index; any other widget comes after the whole reading
        // order.
        const int reading = page()->readingIndexOf(widget);
        if (reading >= 0)
            return reading;
        const qsizetype other = others().indexOf(widget);
        return other < 0 ? -1 : int(page()->readingOrder().size() + other);
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Qt passes screen coordinates.
        const QPoint at = page()->mapFromGlobal(QPoint(x, y));
        if (!page()->rect().contains(at))
            return nullptr;
        // The fields lie above the decorations.
        QWidget *widget = page()->childAt(at);
        // Climbs to the page's direct child, so a widget inside a field answers as that field.
        while (widget && widget->parentWidget() != page())
            widget = widget->parentWidget();
        if (widget)
            return QAccessible::queryAccessibleInterface(widget);
        // With no widget at the point, the topmost decoration answers, but only if it is a label
        // in the reading order. Lines, rectangles, pictures and blank labels give nullptr.
        const int decor = page()->decorAt(at);
        const QList<MaskPage::ReadingItem> &reading = page()->readingOrder();
        for (qsizetype i = 0; decor >= 0 && i < reading.size(); ++i) {
            if (reading.at(i).decor == decor)
                return label(int(i));
        }
        return nullptr;
    }

private:
    MaskPage *page() const { return static_cast<MaskPage *>(widget()); }

    // The label readingOrder()[index], made when first asked for.
    QAccessibleInterface *label(int index) const
    {
        // An id of 0, the hash's default, means no label object has been made yet.
        if (const QAccessible::Id id = page()->labelId(index))
            return QAccessible::accessibleInterface(id);
        auto *label = new LabelAccessible(page(), index);
        // The page keeps the id, so the next request returns this same object, and the page's
        // dropLabelInterfaces() deletes it.
        page()->keepLabelId(index, QAccessible::registerAccessibleInterface(label));
        return label;
    }

    QList<QWidget *> others() const
    {
        QList<QWidget *> rest;
        for (QObject *o : page()->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            // Top-level windows parented to the page are left out; fields are left out because the
            // reading order already lists them.
            if (w && !w->isWindow() && page()->readingIndexOf(w) < 0)
                rest.append(w);
        }
        return rest;
    }
};

// An image field: a picture, named after its label, its file name as its
// description; pressing it picks its picture, as a click does.
class ImageFieldAccessible : public QAccessibleWidget
{
public:
    explicit ImageFieldAccessible(MaskImage *field) : QAccessibleWidget(field, QAccessible::Graphic)
    {
    }

    QStringList actionNames() const override
    {
        // Adds the press action to the actions the widget already offers.
        return QAccessibleWidget::actionNames() << pressAction();
    }

    void doAction(const QString &actionName) override
    {
        // Queued: the picture dialog is modal, and the screen reader that
        // asked must not wait for the user.
        if (actionName == pressAction())
            QMetaObject::invokeMethod(widget(), "clicked", Qt::QueuedConnection);
        else
            QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface *factory(const QString &key, QObject *object)
{
    // The factory receives the class name of the object Qt asks about.
    if (key == QLatin1String("MaskPage"))
        return new PageAccessible(static_cast<MaskPage *>(object));
    if (key == QLatin1String("MaskImage")) {
        auto *picture = static_cast<MaskImage *>(object);
        // Only image fields drawn by the page get this object; for other pictures, nullptr leaves
        // the object to Qt's default.
        if (picture->isDrawnByParent())
            return new ImageFieldAccessible(picture);
    }
    return nullptr;
}

} // namespace

namespace MaskAccessible {

void install()
{
    QAccessible::installFactory(factory);
}

} // namespace MaskAccessible
