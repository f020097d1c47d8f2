#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

// What the program's small windows share in looks.
namespace WindowLook {

// A dialog-style window: title, system menu and close box, not resizable.
inline constexpr Qt::WindowFlags FixedDialog = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint
    | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The button face: the card window's, the designer's first background, the
// panels of the desk tools.
inline constexpr QColor Silver(0xC0, 0xC0, 0xC0);

// Paints the widget's background in one colour.
inline void fillBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The face of the dialogs' text, "MS Sans Serif" this many pixels high.
QFont dialogFont(int pixels);

// Moves a top-level window so that its outer rectangle is centred on the
// whole screen it belongs to (its parent's, else the primary one).
void centreOnScreen(QWidget *window);

} // namespace WindowLook
