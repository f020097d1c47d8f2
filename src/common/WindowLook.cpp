/*
 * Supplies the dialogs' font and centres a top-level window on its screen.
 */
#include "WindowLook.h"

#include "Fonts.h"

#include <QGuiApplication>
#include <QScreen>

namespace WindowLook {

QFont dialogFont(int pixels)
{
    return Fonts::pixelFont(QStringLiteral("MS Sans Serif"), pixels);
}

void centreOnScreen(QWidget *window)
{
    const QWidget *parent = window->parentWidget();
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // The move shifts by the distance between the two centres, so the frame counts toward the
    // centring.
    if (screen)
        window->move(
            screen->geometry().center() - window->frameGeometry().center() + window->pos());
}

} // namespace WindowLook
