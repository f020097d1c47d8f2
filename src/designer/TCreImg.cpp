/*
 * Dialog asking for an image field's width and height with two spin boxes, both starting at 0.
 * Init sets them, and Result copies them out only when the dialog was accepted.
 */
#include "TCreImg.h"

#include "SpinEdit.h"

#include <QPushButton>

TCreImg::TCreImg(QWidget *parent)
    : ElementDialog(
        QStringLiteral("CreImg"), QStringLiteral("Champ image"), QSize(283, 101), parent)
{
    addLabel(QStringLiteral("Largeur"), 8, 12, 70);
    SpinEdit1
        = addSpin(QStringLiteral("SpinEdit1"), QStringLiteral("Largeur"), QRect(80, 8, 90, 22));
    addLabel(QStringLiteral("Hauteur"), 8, 40, 70);
    SpinEdit2
        = addSpin(QStringLiteral("SpinEdit2"), QStringLiteral("Hauteur"), QRect(80, 36, 90, 22));
    addButtons(
        QStringLiteral("Button1"), QStringLiteral("Button2"), QStringLiteral("OK"), 68, 116, 200);
    SpinEdit1->setValue(0);
    SpinEdit2->setValue(0);
}

// On "Annuler", so that an Enter at once cancels.
QWidget *TCreImg::firstFocus() const
{
    return cancelButton();
}

QWidget *TCreImg::valueControl(int place) const
{
    // Place 0 is the width; any other place is the height.
    return place == 0 ? SpinEdit1 : SpinEdit2;
}

void TCreImg::Init(int width, int height)
{
    SpinEdit1->setValue(width);
    SpinEdit2->setValue(height);
}

void TCreImg::Result(int &width, int &height) const
{
    // Written before the accept check, so a cancelled dialog still leaves a defined width.
    width = 0;
    if (!Accepte())
        return;
    width = SpinEdit1->value();
    height = SpinEdit2->value();
}
