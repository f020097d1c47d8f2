#pragma once

#include <QWidget>

// A line or rectangle of the card page: a line is filled white inside a
// 1-pixel black outline (so a thin one shows solid black), a rectangle is the
// outline alone.
class MaskShape : public QWidget
{
    Q_OBJECT

public:
    MaskShape(bool filled, QWidget *parent = nullptr);

    bool isFilled() const { return m_filled; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_filled;
};
