#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

// The program's own pictures, drawn in code: the program picture, the window
// icon and the tool bar images.
namespace Pictures {

enum Tool {
    BlankPage, // new
    OpenFolder, // open
    Diskette, // save (20 x 20)
    TwoPages, // copy
    ClipboardArrow, // paste
    Binoculars, // find
    Plus, // add record
    Minus, // delete record
    BarLeft, // first record
    Left, // previous record
    Right, // next record
    RightBar, // last record
};

// The tool's picture at its size (16 x 16, the diskette 20 x 20); greyed
// draws the picture shown while the button is disabled.
QPixmap tool(Tool which, bool greyed = false);
QSize toolSize(Tool which);
// An icon with the normal picture and, for the save and paste buttons, the
// greyed picture for the disabled state.
QIcon toolIcon(Tool which);

// The program picture (a box of index cards), stretched to the given size.
QPixmap program(const QSize &size);
QIcon windowIcon();

} // namespace Pictures
