#pragma once

#include <QColor>
#include <QWidget>

// A label of the card page: its caption on an opaque background of the page
// colour, sized to its text; "&" underlines the next character, "&&" shows one.
class MaskLabel : public QWidget
{
    Q_OBJECT

public:
    explicit MaskLabel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor textColor() const { return m_color; }
    void setTextColor(const QColor &color);

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_color;
};
