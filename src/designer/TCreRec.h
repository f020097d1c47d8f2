#pragma once

#include "ElementDialog.h"

// "Rectangle": its sides and the thickness of its outline (1 to 24).
class TCreRec : public ElementDialog
{
    Q_OBJECT

public:
    explicit TCreRec(QWidget *parent = nullptr);

    void Init(int thickness, int longueur, int largeur);
    // Cancelled: thickness -1, the other values left as they were.
    void Result(int &thickness, int &longueur, int &largeur) const;

protected:
    QWidget *firstFocus() const override;
    QWidget *valueControl(int place) const override;

private:
    SpinEdit *SpinEdit1;
    SpinEdit *SpinEdit2;
    SpinEdit *SpinEdit3;
};
