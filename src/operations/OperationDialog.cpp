/*
 * A base dialog for the operation dialogs. It fixes the size, window look and font at
 * construction, adds buttons that never become defaults, and recentres itself on each show the
 * program makes. It takes Escape and Enter before QDialog sees them, clicking the button set by
 * setCancelButton or the focused push button.
 */
#include "OperationDialog.h"

#include "common/Fonts.h"
#include "common/WindowLook.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

OperationDialog::OperationDialog(
    const QString &name, const QString &caption, QSize clientSize, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(WindowLook::FixedDialog);
    setFixedSize(clientSize);
    setFont(Fonts::pixelFont(QStringLiteral("MS Sans Serif"), 13));
}

QPushButton *OperationDialog::addButton(
    const QString &name, const QString &caption, const QRect &geometry)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // QDialog would otherwise make the first button the default one, which
    // Enter in any text box would then click.
    button->setAutoDefault(false);
    // Clearing the default flag as well ensures no button stays the dialog's default.
    button->setDefault(false);
    return button;
}

void OperationDialog::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, for example on restore, so only the program's
    // own shows recentre the dialog.
    if (!event->spontaneous()) {
        QScreen *screen
            = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen)
            move(screen->geometry().center() - frameGeometry().center() + pos());
    }
    QDialog::showEvent(event);
}

void OperationDialog::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is removed so keypad Enter counts as plain Enter.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Escape:
            // With no cancel button set, Escape passes to QDialog, which rejects the dialog.
            if (m_cancel) {
                m_cancel->click();
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A focused push button is clicked. Otherwise Enter goes to QDialog, which finds no
            // default button to click.
            if (auto *button = qobject_cast<QPushButton *>(focusWidget())) {
                button->click();
                return;
            }
            break;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(event);
}
