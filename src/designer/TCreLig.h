#pragma once

#include "ElementDialog.h"

class QButtonGroup;
class QGroupBox;

// "Ligne": a horizontal or vertical line, its length and thickness.
class TCreLig : public ElementDialog
{
    Q_OBJECT

public:
    explicit TCreLig(QWidget *parent = nullptr);

    // Orientation 0 horizontal, 1 vertical.
    void Init(int orientation, int length, int thickness);
    // Cancelled: orientation -1, the other values left as they were.
    void Result(int &orientation, int &length, int &thickness) const;

    QGroupBox *radioGroup() const { return RadioGroup1; }
    // The chosen item, or -1.
    int radioIndex() const;
    void setRadioIndex(int index);

protected:
    QWidget *firstFocus() const override;
    QWidget *valueControl(int place) const override;

private:
    QGroupBox *RadioGroup1;
    QButtonGroup *m_choices;
    SpinEdit *SpinEdit1;
    SpinEdit *SpinEdit2;
};
