#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class SpinButton;

// The clock: the running local time and date, and the setting of the
// computer's clock by freezing the display, stepping one unit and pressing
// "Set" again.
class THorloge : public QDialog
{
    Q_OBJECT

public:
    // Reads and sets the clock through SystemClock::current().
    explicit THorloge(QWidget *parent = nullptr);

    // True while the display is frozen for setting. One for the program.
    static inline bool EnReglage = false;

    // Sets the system clock from the two displays.
    void Modifie();

    // The chosen unit: -1 for none, else 0 to 4 ("Hr" to "An").
    int radioIndex() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Timer1Timer();
    void FormActivate();
    void FormDeactivate();
    void Button2Click();
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void Button1Click();
    void step(int delta);
    void refresh();

    QLabel *Label1;
    QLabel *Label2;
    QGroupBox *RadioGroup1;
    SpinButton *SpinButton1;
    QPushButton *Button2;
    QPushButton *Button1;
    QTimer *Timer1;
    QButtonGroup *m_units;
    bool m_openedOnce = false;
};
