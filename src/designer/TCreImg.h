#pragma once

#include "ElementDialog.h"

// "Champ image": an image field's width and height on the surface.
class TCreImg : public ElementDialog
{
    Q_OBJECT

public:
    explicit TCreImg(QWidget *parent = nullptr);

    void Init(int width, int height);
    // Cancelled: width 0, the height left as it was.
    void Result(int &width, int &height) const;

protected:
    QWidget *firstFocus() const override;
    QWidget *valueControl(int place) const override;

private:
    SpinEdit *SpinEdit1;
    SpinEdit *SpinEdit2;
};
