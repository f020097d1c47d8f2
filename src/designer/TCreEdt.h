#pragma once

#include "ElementDialog.h"

class QLineEdit;

// "Champ texte": a text field's name and width.
class TCreEdt : public ElementDialog
{
    Q_OBJECT

public:
    explicit TCreEdt(QWidget *parent = nullptr);

    void Init(const QString &name, int width);
    // Cancelled: an empty name, the width left as it was.
    void Result(QString &name, int &width) const;

    QLineEdit *edit() const { return Edit1; }

protected:
    QWidget *firstFocus() const override;
    QWidget *valueControl(int place) const override;

private:
    QLineEdit *Edit1;
    SpinEdit *SpinEdit1;
};
