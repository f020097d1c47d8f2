/*
 * Puts a QLineEdit and a SpinButton side by side and keeps the number only as the line edit's
 * text. value() reads and bounds that text on each call, setValue writes it, and stepBy, the
 * arrows and the Up and Down keys all go through these two. An event filter on the line edit takes
 * the arrow keys and, for a box with a range, rewrites unreadable or out-of-range text when the
 * focus leaves. Each text change is reported to an active screen reader as a value change.
 */
#include "SpinEdit.h"

#include "SpinEditAccessible.h"
#include "common/SpinButton.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace {

const int kArrowsWidth = 16;

// Digits, signs and the decimal separator, in any order: what they make is
// read when the value is asked for.
class TypedCharacters : public QValidator
{
public:
    explicit TypedCharacters(QObject *parent)
        : QValidator(parent), m_separator(QLocale().decimalPoint())
    {
    }

    // Only characters are tested, not their order, so "1-2" is Acceptable; toInt then fails on it
    // and value() gives the minimum.
    State validate(QString &input, int &) const override
    {
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
            // startsWith lets through the first character of the locale's separator, even when the
            // separator is longer.
            if (!digit && c != QLatin1Char('+') && c != QLatin1Char('-')
                && !m_separator.startsWith(c))
                return Invalid;
        }
        return Acceptable;
    }

private:
    QString m_separator;
};

} // namespace

SpinEdit::SpinEdit(QWidget *parent) : QWidget(parent)
{
    SpinEditAccessible::install();
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Edit"));
    m_edit->setValidator(new TypedCharacters(m_edit));
    m_edit->installEventFilter(this);
    setFocusProxy(m_edit);
    // A screen reader hears the value change, typed or stepped.
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent event(m_edit, value());
            QAccessible::updateAccessibility(&event);
        }
    });

    m_arrows = new SpinButton(this);
    m_arrows->setObjectName(QStringLiteral("Arrows"));
    connect(m_arrows, &SpinButton::upClick, this, [this] { stepBy(+1); });
    connect(m_arrows, &SpinButton::downClick, this, [this] { stepBy(-1); });
}

void SpinEdit::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    // Rewrites the text within the new range: an empty box shows "1" after setRange(1, 10), and
    // "0" after setRange(0, 0).
    setValue(value());
}

int SpinEdit::bounded(int value) const
{
    return hasRange() ? std::clamp(value, m_minimum, m_maximum) : value;
}

int SpinEdit::value() const
{
    bool ok = false;
    const int typed = m_edit->text().toInt(&ok);
    // Unreadable text, such as an empty box or "3.5", counts as m_minimum before bounding.
    return bounded(ok ? typed : m_minimum);
}

void SpinEdit::setValue(int value)
{
    m_edit->setText(QString::number(bounded(value)));
}

void SpinEdit::stepBy(int delta)
{
    // Added in 64 bits, so a step up from the largest int stays there instead of wrapping;
    // setValue then bounds it to the range.
    const qint64 next = qint64(value()) + delta;
    setValue(int(std::clamp<qint64>(
        next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

bool SpinEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                stepBy(key == Qt::Key_Up ? +1 : -1);
                // The key is used up here and never reaches the line edit.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && hasRange()) {
            bool ok = false;
            const int typed = m_edit->text().toInt(&ok);
            // Text such as "007" reads as 7, equal to value(), so it stays as typed; only
            // unreadable or out-of-range text is rewritten.
            if (!ok || typed != value())
                setValue(value());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SpinEdit::resizeEvent(QResizeEvent *)
{
    // The arrows take the right 16 pixels; a box narrower than that leaves the line edit no width.
    m_edit->setGeometry(0, 0, std::max(0, width() - kArrowsWidth), height());
    m_arrows->setGeometry(width() - kArrowsWidth, 0, kArrowsWidth, height());
}
