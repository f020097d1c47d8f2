#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

// A picture of the card page: a decorative picture, or an image field whose
// value is its picture's bare file name. The picture is drawn at its own size
// from the top-left corner, clipped to the control.
class MaskImage : public QWidget
{
    Q_OBJECT

public:
    explicit MaskImage(QWidget *parent = nullptr);

    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);
    // Paints the part of the control right of the picture white.
    void setWhiteBeyondImage(bool white) { m_whiteBeyond = white; }

    // The image field's value (Windows-1252), kept apart from the picture.
    const QByteArray &value() const { return m_value; }
    void setValue(const QByteArray &value) { m_value = value; }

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
    bool m_whiteBeyond = false;
};
