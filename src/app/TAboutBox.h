#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "A propos": the program's picture, name, version and a line about it.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

    void OKButtonClick();

protected:
    // Centred on the screen, not on the main window.
    void showEvent(QShowEvent *event) override;

private:
    QLabel *ProgramIcon = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Comments = nullptr;
    QPushButton *OKButton = nullptr;
};
