#include "SpinButton.h"

#include <QToolButton>
#include <QVBoxLayout>

SpinButton::SpinButton(QWidget *parent) : QWidget(parent)
{
    auto makeArrow = [this](Qt::ArrowType arrow, const QString &name) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setArrowType(arrow);
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(RepeatDelay);
        b->setAutoRepeatInterval(RepeatInterval);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        return b;
    };
    m_up = makeArrow(Qt::UpArrow, QStringLiteral("UpButton"));
    m_down = makeArrow(Qt::DownArrow, QStringLiteral("DownButton"));
    m_up->setAccessibleName(QStringLiteral("Haut"));
    m_down->setAccessibleName(QStringLiteral("Bas"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    // A step as soon as an arrow goes down, then one per repeat. Qt's repeat
    // emits pressed again after each repeated click, and the click that ends
    // the press comes on release: stepping on pressed never lags a step.
    connect(m_up, &QToolButton::pressed, this, &SpinButton::upClick);
    connect(m_down, &QToolButton::pressed, this, &SpinButton::downClick);
}
