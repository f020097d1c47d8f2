/*
 * Gives screen readers one spin box for each SpinEdit, through a factory installed with
 * QAccessible. For the SpinEdit itself the factory returns a nameless holder whose single child is
 * its line edit. For that line edit it returns an interface with the SpinBox role and the value,
 * text and editable-text interfaces, reading and setting the number through the SpinEdit and the
 * text through the line edit. Every other object gets nullptr, so Qt's usual interfaces serve it.
 */
#include "SpinEditAccessible.h"

#include "SpinEdit.h"

#include <QAccessibleWidget>
#include <QLineEdit>

#include <cmath>
#include <limits>

namespace {

// The text field of a SpinEdit, read as the spin box itself: the focus is
// the text field's, so the screen reader says the spin box when it enters.
class SpinBoxAccessible : public QAccessibleWidget,
                          public QAccessibleValueInterface,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
{
public:
    SpinBoxAccessible(QLineEdit *edit, SpinEdit *spin)
        : QAccessibleWidget(edit, QAccessible::SpinBox), m_spin(spin)
    {
    }

    // Other kinds fall back to QAccessibleWidget, which also provides the action interface used by
    // actionNames and doAction.
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        switch (t) {
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface *>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface *>(this);
        default:
            return QAccessibleWidget::interface_cast(t);
        }
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            // A name set on the line edit wins; otherwise the SpinEdit's accessible name is used.
            // addSpin sets both.
            const QString own = QAccessibleWidget::text(t);
            return own.isEmpty() ? m_spin->accessibleName() : own;
        }
        case QAccessible::Value:
            // The text as typed, which may not be a number, unlike currentValue.
            return edit()->text();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Editable unless the line edit is read-only; its text can always be selected.
        state.editable = !edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The value: what the box hands back, by its own rules (text that is
    // not a whole number counts as the minimum; a range bounds it).
    QVariant currentValue() const override { return m_spin->value(); }
    void setCurrentValue(const QVariant &value) override
    {
        // A request of 3.6 becomes 4; one beyond int becomes the smallest or largest int before
        // setValue bounds it to the range.
        const double wanted = std::round(value.toDouble());
        m_spin->setValue(int(std::clamp(wanted, double(std::numeric_limits<int>::min()),
            double(std::numeric_limits<int>::max()))));
    }
    QVariant maximumValue() const override
    {
        // Without a range the box takes any int, so the whole int span is reported.
        return m_spin->hasRange() ? m_spin->maximum() : std::numeric_limits<int>::max();
    }
    QVariant minimumValue() const override
    {
        return m_spin->hasRange() ? m_spin->minimum() : std::numeric_limits<int>::min();
    }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override
    {
        // Increase and decrease are added to the widget's own actions and step by 1, as the arrows
        // do.
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString &actionName) override
    {
        if (actionName == increaseAction())
            m_spin->stepBy(+1);
        else if (actionName == decreaseAction())
            m_spin->stepBy(-1);
        else
            QAccessibleWidget::doAction(actionName);
    }

    // The text, as the text field holds it.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // There is at most one selection, at index 0; any other index, or no selected text, gives
        // 0 to 0.
        if (selectionIndex == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override { edit()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        // The interface gives a start and an end; QLineEdit takes a start and a length.
        edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        // mid also takes a length, hence the difference of the two offsets.
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        // Near enough for a number that fits its box: the field does not
        // scroll it.
        const QString text = edit()->text();
        // An offset outside the text gives an empty rectangle.
        if (offset < 0 || offset >= text.size())
            return QRect();
        const QFontMetrics metrics = edit()->fontMetrics();
        const QRect inside = edit()->contentsRect().marginsRemoved(edit()->textMargins());
        // Each character's box starts after the measured width of the text before it: offset 2 in
        // "123" starts after the width of "12".
        const int left = inside.left() + 2 + metrics.horizontalAdvance(text.left(offset));
        const QRect box(
            left, inside.top(), metrics.horizontalAdvance(text.at(offset)), inside.height());
        // Given in screen coordinates, like the point offsetAtPoint receives.
        return QRect(edit()->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        // The point arrives in screen coordinates and is mapped into the line edit first.
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    // Only the cursor moves, to the start; the end offset is not used.
    void scrollToSubstring(int startIndex, int) override { edit()->setCursorPosition(startIndex); }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        // No attributes, over a span covering the whole text.
        return QString();
    }

    // Edits go through the text field, so its rules on typed characters hold.
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override
    {
        edit()->setCursorPosition(offset);
        edit()->insert(text);
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        edit()->setSelection(startOffset, endOffset - startOffset);
        edit()->insert(text);
    }

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }

    SpinEdit *m_spin;
};

// The SpinEdit itself: it holds the spin box, and its arrows say nothing.
// Its caption is the spin box's: said once, on the spin box.
class SpinEditBoxAccessible : public QAccessibleWidget
{
public:
    explicit SpinEditBoxAccessible(SpinEdit *spin) : QAccessibleWidget(spin) { }

    // Other texts, such as the description, come from QAccessibleWidget.
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
    }

    int childCount() const override { return 1; }
    // Index 0 is the line edit's interface, as childCount says; any other index gives nullptr.
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(spin()->lineEdit()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == spin()->lineEdit() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *box = child(0);
        // A point outside the line edit, on the arrows for one, gives nullptr.
        return box && box->rect().contains(x, y) ? box : nullptr;
    }

private:
    SpinEdit *spin() const { return static_cast<SpinEdit *>(widget()); }
};

QAccessibleInterface *factory(const QString &key, QObject *object)
{
    // The key is the class name of the object Qt asks about.
    if (key == QLatin1String("SpinEdit"))
        return new SpinEditBoxAccessible(static_cast<SpinEdit *>(object));
    if (key == QLatin1String("QLineEdit")) {
        // A QLineEdit anywhere else, or any other QLineEdit inside a SpinEdit, gets nullptr.
        auto *spin = qobject_cast<SpinEdit *>(object->parent());
        if (spin && spin->lineEdit() == object)
            return new SpinBoxAccessible(static_cast<QLineEdit *>(object), spin);
    }
    return nullptr;
}

} // namespace

namespace SpinEditAccessible {

void install()
{
    // Called from each SpinEdit constructor; QAccessible keeps a given factory only once.
    QAccessible::installFactory(factory);
}

} // namespace SpinEditAccessible
