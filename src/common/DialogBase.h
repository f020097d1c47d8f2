#pragma once

#include <QDialog>

class QAbstractButton;
class QKeyEvent;
class QPushButton;

// What the program's dialogs share: a fixed dialog border around a client
// area of the given size, text in "MS Sans Serif" of the given pixel height,
// centred on the screen at each showing. Enter clicks the button that has the
// focus, never one chosen for the dialog (unless the dialog makes one its
// default); Escape clicks the cancel button when the dialog names one, else
// closes it as cancelled.
class DialogBase : public QDialog
{
    Q_OBJECT

public:
    // The rule for Enter, for any window: Enter or Return, with no modifier
    // but the keypad's, on a focused push or tool button clicks it. True when
    // the key was used so.
    static bool clickFocusedButton(QWidget *window, const QKeyEvent *event);

protected:
    DialogBase(const QString &name, const QString &caption, QSize clientSize, int fontPixels,
        QWidget *parent);

    // A push button at the given place; never a default button.
    QPushButton *addButton(const QString &name, const QString &caption, const QRect &geometry);
    void setCancelButton(QAbstractButton *button) { m_cancel = button; }

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QAbstractButton *m_cancel = nullptr;
};
