#pragma once

#include <QDialog>
#include <QStringList>

class MemoEdit;
class QFrame;
class QPrinter;
class QPushButton;
class QToolButton;

// The notepad: free notes kept for the run and printed on the default
// printer.
class TBlocnotes : public QDialog
{
    Q_OBJECT

public:
    explicit TBlocnotes(QWidget *parent = nullptr);

    // Prints the memo on the default printer.
    void Imprimer();
    // Prints the memo on the given printer (the default one for Imprimer).
    void printTo(QPrinter &printer);
    // The memo's lines as displayed: a wrapped paragraph gives its screen
    // lines; a final empty line does not count.
    QStringList displayedLines() const;
    // The memo's font with its size carried over in points.
    QFont printerFont() const;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void SpeedButton9Click();
    void Button1Click();
    void FormResize();

    QFrame *Panel1;
    QToolButton *SpeedButton9;
    QPushButton *Button1;
    MemoEdit *Memo1;
};
