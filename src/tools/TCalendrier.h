#pragma once

#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

// The month calendar: one month as a grid of days under its name and year,
// stepped month by month with the two "Mois" buttons or Page Up / Page Down.
// The date stays where the user left it across openings.
class TCalendrier : public QDialog
{
    Q_OBJECT

public:
    // The date starts at today, as SystemClock::current() gives it.
    explicit TCalendrier(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormActivate();
    void Calendar1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void Button1Click();
    // Returns true when the key was one of the window's own.
    bool Calendar1KeyDown(int key);
    void updateMonthLabel();
    void stepMonth(int months);

    QLabel *Label1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *Button1;
    QCalendarWidget *Calendar1;
    bool m_openedOnce = false;
};
