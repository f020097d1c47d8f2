#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// What the program's small windows share in looks.
namespace WindowLook {

// A dialog-style window: title, system menu and close box, not resizable.
inline constexpr Qt::WindowFlags FixedDialog = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint
    | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// Paints the widget's background in one colour.
inline void fillBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace WindowLook
