#pragma once

#include "EuroEngine.h"

#include "KeypadDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpinButton;

// The franc/euro converter window "Euro convertisseur": a thin layer over
// EuroEngine. Created once; the rate, the direction and both displays are
// found again at each opening.
class TEurof : public KeypadDialog
{
    Q_OBJECT

public:
    explicit TEurof(QWidget *parent = nullptr);

    const EuroEngine &engine() const { return m_engine; }

    // A typed character reaching the window, "=" or "Fermer".
    void FormKeyPress(QChar key) override;

protected:
    void FormActivate() override;

private:
    void Button11Click();
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void readDirection();
    void refresh();

    EuroEngine m_engine;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    SpinButton *SpinButton1 = nullptr;
    QPushButton *m_buttons[13] = {};
};
