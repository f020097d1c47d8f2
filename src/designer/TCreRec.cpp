/*
 * Dialog asking for a rectangle's two sides and its outline thickness with three spin boxes,
 * starting at 300, 100 and 1, the thickness limited to 1 to 24. Init and Result take the thickness
 * first, although it is the last control shown.
 */
#include "TCreRec.h"

#include "SpinEdit.h"

TCreRec::TCreRec(QWidget *parent)
    : ElementDialog(QStringLiteral("CreRec"), QStringLiteral("Rectangle"), QSize(353, 126), parent)
{
    addLabel(QStringLiteral("Longueur"), 8, 12, 110);
    SpinEdit1
        = addSpin(QStringLiteral("SpinEdit1"), QStringLiteral("Longueur"), QRect(120, 8, 90, 22));
    addLabel(QStringLiteral("Largeur"), 8, 40, 110);
    SpinEdit2
        = addSpin(QStringLiteral("SpinEdit2"), QStringLiteral("Largeur"), QRect(120, 36, 90, 22));
    addLabel(QStringLiteral("Epaisseur de trait"), 8, 68, 110);
    SpinEdit3 = addSpin(
        QStringLiteral("SpinEdit3"), QStringLiteral("Epaisseur de trait"), QRect(120, 64, 90, 22));
    // The range is set before the defaults, so the thickness of 1 falls inside it.
    SpinEdit3->setRange(1, 24);
    addButtons(
        QStringLiteral("Button1"), QStringLiteral("Button2"), QStringLiteral("OK"), 94, 182, 268);

    // The same sizes the designer's rectangle tool gives a new rectangle.
    SpinEdit1->setValue(300);
    SpinEdit2->setValue(100);
    SpinEdit3->setValue(1);
}

QWidget *TCreRec::firstFocus() const
{
    // The focus starts on the first side, not on the thickness that leads Result's arguments.
    return SpinEdit1;
}

QWidget *TCreRec::valueControl(int place) const
{
    // Result's order: thickness, "Longueur", "Largeur".
    switch (place) {
    case 0:
        return SpinEdit3;
    case 1:
        return SpinEdit1;
    default:
        return SpinEdit2;
    }
}

void TCreRec::Init(int thickness, int longueur, int largeur)
{
    SpinEdit3->setValue(thickness);
    SpinEdit1->setValue(longueur);
    SpinEdit2->setValue(largeur);
}

void TCreRec::Result(int &thickness, int &longueur, int &largeur) const
{
    thickness = -1;
    if (!Accepte())
        return;
    thickness = SpinEdit3->value();
    longueur = SpinEdit1->value();
    largeur = SpinEdit2->value();
}
