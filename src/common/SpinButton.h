#pragma once

#include <QWidget>

class QToolButton;

// Two stacked arrow buttons that report a step when the up or the down arrow
// goes down and repeat it while the arrow is held: the first repeat after
// 400 ms, then one every 100 ms. Releasing the arrow adds no step.
class SpinButton : public QWidget
{
    Q_OBJECT

public:
    explicit SpinButton(QWidget *parent = nullptr);

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

    static constexpr int RepeatDelay = 400;
    static constexpr int RepeatInterval = 100;

signals:
    void upClick();
    void downClick();

private:
    QToolButton *m_up;
    QToolButton *m_down;
};
