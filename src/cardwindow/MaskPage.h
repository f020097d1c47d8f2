#pragma once

#include "maskview/MaskDecor.h"

#include <QAccessible>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class MaskImage;

// The card page. It draws the mask's decorations (labels, lines, rectangles,
// pictures) and the pictures of its image fields itself, in mask order, so
// that a later element covers an earlier one, and a mask of thousands of
// elements costs one widget. The fields are child widgets: text fields lie
// above everything, image fields only take the clicks on the parts of them
// that no later decoration covers. A screen reader reads the labels'
// captions and the fields, named after their labels, in mask order.
class MaskPage : public QWidget
{
    Q_OBJECT

public:
    explicit MaskPage(QWidget *parent = nullptr);
    ~MaskPage() override;

    // Building, element by element in mask order; finishBuilding() ends it.
    void addLabel(const QPoint &at, const QString &caption, const QFont &font, const QColor &color);
    void addShape(const QRect &geometry, bool filled);
    void addPicture(const QRect &geometry, const QImage &image, bool whiteBeyond);
    // A field built as a child widget of the page (an image field drawn by
    // the page); `ownName` names it when no label does.
    void addField(QWidget *field, const QString &ownName);
    // Names the fields after their labels, keeps the covered parts of image
    // fields from taking clicks, draws the page and tells a screen reader.
    void finishBuilding();
    // Forgets every decoration and field; deleting the fields' widgets is
    // the caller's.
    void clear();

    const QList<MaskDecor> &decors() const { return m_decors; }
    // The topmost decoration at a point of the page, or -1.
    int decorAt(const QPoint &point) const;
    // The caption of the label that stands nearest before a field of the
    // page: left of it on its line, else above it, and no other field
    // between them; empty when there is none.
    QString captionFor(const QWidget *field) const;

    // What a screen reader reads on the page, in mask order: the labels
    // (`decor`, an index of decors()) and the fields.
    struct ReadingItem
    {
        int decor = -1;
        QWidget *field = nullptr;
    };
    const QList<ReadingItem> &readingOrder() const { return m_reading; }
    // The place of a field in readingOrder(), or -1.
    int readingIndexOf(const QWidget *field) const { return m_fieldReading.value(field, -1); }
    // The accessible objects of the labels of readingOrder(), made when a
    // screen reader first asks for them (MaskAccessible); the page keeps
    // them as long as its elements, and frees them with them.
    QAccessible::Id labelId(int index) const { return m_labelIds.value(index); }
    void keepLabelId(int index, QAccessible::Id id) const { m_labelIds.insert(index, id); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // One element drawn by the page: a decoration or an image field.
    struct Layer
    {
        int decor = -1;
        QPointer<MaskImage> field;
    };

    QRect layerGeometry(const Layer &layer) const;
    static QRect opaquePart(const MaskDecor &decor);
    void appendDecor(MaskDecor &&decor);
    void maskCoveredImageFields();
    void dropLabelInterfaces();
    void tellScreenReader();

    QList<MaskDecor> m_decors;
    QList<Layer> m_layers;
    QList<ReadingItem> m_reading;
    QHash<const QWidget *, int> m_fieldReading;
    QHash<const QWidget *, QString> m_ownNames;
    mutable QHash<int, QAccessible::Id> m_labelIds;
};
