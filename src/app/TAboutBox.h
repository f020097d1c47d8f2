#pragma once

#include "common/DialogBase.h"

class QLabel;
class QPushButton;

// "A propos": the program's picture, name, version and a line about it.
class TAboutBox : public DialogBase
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

    void OKButtonClick();

private:
    QLabel *ProgramIcon = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Comments = nullptr;
    QPushButton *OKButton = nullptr;
};
