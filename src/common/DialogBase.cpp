/*
 * Gives the program's dialogs a fixed size, their font and centring on the screen, and their keys:
 * keyPressEvent tries Enter on the focused button first, then Escape on the named cancel button,
 * and only then passes the key to QDialog.
 */
#include "DialogBase.h"

#include "WindowLook.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

namespace {

// True for no modifier at all, or only the keypad's, so Enter from the numeric keypad counts.
bool plainKey(const QKeyEvent *event)
{
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

DialogBase::DialogBase(
    const QString &name, const QString &caption, QSize clientSize, int fontPixels, QWidget *parent)
    : QDialog(parent, WindowLook::FixedDialog)
{
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setFont(WindowLook::dialogFont(fontPixels));
}

bool DialogBase::clickFocusedButton(QWidget *window, const QKeyEvent *event)
{
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) || !plainKey(event))
        return false;
    // Radio buttons and check boxes are left alone: Enter does not choose.
    QWidget *focus = window->focusWidget();
    QAbstractButton *button = qobject_cast<QPushButton *>(focus);
    if (!button)
        button = qobject_cast<QToolButton *>(focus);
    if (!button)
        return false;
    button->click();
    return true;
}

QPushButton *DialogBase::addButton(
    const QString &name, const QString &caption, const QRect &geometry)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // QDialog would otherwise make the focused button the default one, which
    // Enter in any text box would then click.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void DialogBase::showEvent(QShowEvent *event)
{
    // Only a show the program asks for recentres the dialog; a spontaneous one, sent by the window
    // system, leaves it where it is.
    if (!event->spontaneous())
        WindowLook::centreOnScreen(this);
    QDialog::showEvent(event);
}

void DialogBase::keyPressEvent(QKeyEvent *event)
{
    if (clickFocusedButton(this, event))
        return;
    // Without a cancel button, Escape falls through to QDialog, which rejects the dialog.
    if (event->key() == Qt::Key_Escape && plainKey(event) && m_cancel) {
        m_cancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
