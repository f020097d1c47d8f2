#pragma once

#include <QWidget>

class QLineEdit;
class SpinButton;

// A box for a whole number with two arrows beside it, stepping by 1 (the
// arrows, and the Up and Down keys). Typed characters are limited to digits,
// signs and the decimal separator; text that is not a whole number counts as
// the minimum. A box with a range (minimum below maximum) brings a value set
// into it into that range, and a typed value too when the focus leaves it;
// a box without one takes any number and its minimum is 0. It starts empty.
class SpinEdit : public QWidget
{
    Q_OBJECT

public:
    explicit SpinEdit(QWidget *parent = nullptr);

    void setRange(int minimum, int maximum);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    bool hasRange() const { return m_minimum < m_maximum; }

    int value() const;
    void setValue(int value);
    // One step up (+1) or down (-1), as the arrows and the Up and Down keys.
    void stepBy(int delta);

    QLineEdit *lineEdit() const { return m_edit; }
    SpinButton *arrows() const { return m_arrows; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int bounded(int value) const;

    QLineEdit *m_edit;
    SpinButton *m_arrows;
    int m_minimum = 0;
    int m_maximum = 0;
};
