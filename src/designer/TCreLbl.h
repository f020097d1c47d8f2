#pragma once

#include "DesignElement.h"
#include "ElementDialog.h"

class FontDialog;
class QLineEdit;
class QPushButton;

// "Libellé": the text and the font of a label.
class TCreLbl : public ElementDialog
{
    Q_OBJECT

public:
    explicit TCreLbl(QWidget *parent = nullptr);

    void Init(const QString &text, const DesignFont &font);
    // Cancelled: an empty text, and the font is left as it was.
    void Result(QString &text, DesignFont &font) const;

    const DesignFont &Police() const { return m_police; }
    QLineEdit *edit() const { return Edit1; }
    QPushButton *fontButton() const { return Button1; }

    // Runs the font chooser ("...").
    void Button1Click();

protected:
    // The flag is cleared by Init alone.
    void FormShow() override { }
    QWidget *firstFocus() const override;
    QWidget *valueControl(int place) const override;

private:
    QLineEdit *Edit1;
    QPushButton *Button1;
    FontDialog *FontDialog1;
    DesignFont m_police;
};
