#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

// A picture: one of the designer's surface, or an image field of the card
// page, whose value is its picture's bare file name. The picture is drawn at
// its own size from the top-left corner, clipped to the control.
class MaskImage : public QWidget
{
    Q_OBJECT

public:
    explicit MaskImage(QWidget *parent = nullptr);

    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);

    // The image field's value (Windows-1252), kept apart from the picture;
    // it is also the control's accessible description.
    const QByteArray &value() const { return m_value; }
    void setValue(const QByteArray &value);

    // The parent draws the picture among its own elements, in their order,
    // and the control only takes the clicks (the card page).
    void setDrawnByParent(bool drawnByParent) { m_drawnByParent = drawnByParent; }
    bool isDrawnByParent() const { return m_drawnByParent; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    QByteArray m_value;
    bool m_pressed = false;
    bool m_drawnByParent = false;
};
