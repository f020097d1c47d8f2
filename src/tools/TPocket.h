#pragma once

#include "CalculatorEngine.h"

#include "KeypadDialog.h"

class QLabel;
class QPushButton;

// The pocket calculator window "Calculatrice": a thin layer over
// CalculatorEngine. Created once; each opening clears it as "C" does.
class TPocket : public KeypadDialog
{
    Q_OBJECT

public:
    explicit TPocket(QWidget *parent = nullptr);

    const CalculatorEngine &engine() const { return m_engine; }

    // A typed character reaching the window, "=" or a key other than "1/x"
    // and "sqr".
    void FormKeyPress(QChar key) override;

protected:
    void FormActivate() override;

private:
    void Button18Click();
    void Button19Click();
    // Runs one step of the engine; an error shows the standard error box.
    template<typename Step> void run(Step &&step);

    CalculatorEngine m_engine;
    QLabel *Label1 = nullptr;
    QPushButton *m_buttons[20] = {};
};
