#pragma once

#include <QWidget>

// A line or a rectangle on the designer's surface. A line is filled white
// inside a 1-pixel black outline, as on the card page; a rectangle is its
// black outline alone, as thick as chosen, drawn inside its bounds.
class SurfaceShape : public QWidget
{
    Q_OBJECT

public:
    SurfaceShape(bool filled, QWidget *parent = nullptr);

    bool isFilled() const { return m_filled; }
    int thickness() const { return m_thickness; }
    void setThickness(int thickness);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_filled;
    int m_thickness = 1;
};
