#include "SpinEdit.h"

#include "common/SpinButton.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <limits>

namespace {

const int kArrowsWidth = 16;

} // namespace

SpinEdit::SpinEdit(QWidget *parent) : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Edit"));
    // Digits, signs and the decimal separator, in any order: what they make
    // is read when the value is asked for.
    const QString separator = QRegularExpression::escape(QLocale().decimalPoint());
    m_edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9+\\-%1]*").arg(separator)), m_edit));
    m_edit->installEventFilter(this);
    setFocusProxy(m_edit);

    m_arrows = new SpinButton(this);
    m_arrows->setObjectName(QStringLiteral("Arrows"));
    connect(m_arrows, &SpinButton::upClick, this, [this] { step(+1); });
    connect(m_arrows, &SpinButton::downClick, this, [this] { step(-1); });
    setValue(0);
}

void SpinEdit::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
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
    return bounded(ok ? typed : m_minimum);
}

void SpinEdit::setValue(int value)
{
    m_edit->setText(QString::number(bounded(value)));
}

void SpinEdit::step(int delta)
{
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
                step(key == Qt::Key_Up ? +1 : -1);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && hasRange()) {
            bool ok = false;
            const int typed = m_edit->text().toInt(&ok);
            if (!ok || typed != value())
                setValue(value());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SpinEdit::resizeEvent(QResizeEvent *)
{
    m_edit->setGeometry(0, 0, std::max(0, width() - kArrowsWidth), height());
    m_arrows->setGeometry(width() - kArrowsWidth, 0, kArrowsWidth, height());
}
