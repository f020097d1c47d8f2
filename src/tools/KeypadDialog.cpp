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
    const QChar c = e->text().front();
    return c.unicode() > 32 && c.unicode() != 127;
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
    QDialog::keyPressEvent(event);
}
