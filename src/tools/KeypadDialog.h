#pragma once

#include <QDialog>

class QKeyEvent;

// A desk tool worked from a keypad of buttons (the calculator, the converter).
// Characters typed on a control that passes keys on (see forwardKeys) or on
// the window itself go to FormKeyPress; Space, Enter and Escape keep their
// usual meaning: press the focused button, close the window. Each opening by
// the program runs FormActivate.
class KeypadDialog : public QDialog
{
    Q_OBJECT

public:
    explicit KeypadDialog(QWidget *parent = nullptr) : QDialog(parent) { }

    virtual void FormKeyPress(QChar key) = 0;

protected:
    virtual void FormActivate() = 0;

    // Typed characters reaching this control go to FormKeyPress.
    void forwardKeys(QWidget *control);
    // A character other than the space, Tab, Enter and Escape.
    static bool isTyped(const QKeyEvent *e);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
