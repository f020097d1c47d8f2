#include "KeypadDialog.h"

#include <QKeyEvent>
#include <QShowEvent>

void KeypadDialog::forwardKeys(QWidget *control)
{
    control->installEventFilter(this);
}

bool KeypadDialog::isTyped(const QKeyEvent *e)
{
    if (e->text().size() != 1)
        return false;
    // Space, Tab, Enter and Escape keep their usual meaning; other control
    // characters (Backspace, Ctrl+letter) are typed characters too.
    const char16_t c = e->text().front().unicode();
    return c != u' ' && c != u'\t' && c != u'\r' && c != 0x1B && c != 0x7F;
}

void KeypadDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

bool KeypadDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        if (isTyped(e)) {
            FormKeyPress(e->text().front());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void KeypadDialog::keyPressEvent(QKeyEvent *event)
{
    // Keys that a control passing no keys on did not use come up here too:
    // only the window's own keys count.
    const QWidget *focus = focusWidget();
    if ((!focus || focus == this) && isTyped(event)) {
        FormKeyPress(event->text().front());
        return;
    }
    // Enter presses the focused button, which takes it itself; on anything
    // else (a radio button, the rate field) it does nothing, rather than
    // pressing the dialog's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}
