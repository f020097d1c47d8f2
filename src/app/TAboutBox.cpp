/*
 * Builds the "A propos" dialog with fixed pixel geometry: a sunken panel holding the program
 * picture and three text labels, and an OK button under the panel that accepts the dialog.
 */
#include "TAboutBox.h"

#include "Pictures.h"
#include "common/Fonts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TAboutBox::TAboutBox(QWidget *parent)
    : DialogBase(
        QStringLiteral("AboutBox"), QStringLiteral("A propos"), QSize(329, 218), 11, parent)
{
    const QString face = QStringLiteral("MS Sans Serif");

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    // The 8-pixel margins fill the width: 8 + 313 + 8 = 329.
    panel->setGeometry(8, 8, 313, 161);

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 57, 65);
    // Asked for at 57 x 65, the program picture's own grid size, so the drawing is not stretched.
    ProgramIcon->setPixmap(Pictures::program(QSize(57, 65)));
    ProgramIcon->setAccessibleName(QStringLiteral("Corvane"));

    ProductName = new QLabel(QStringLiteral("Corvane"), panel);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setFont(Fonts::pixelFont(face, 17, true));
    ProductName->setGeometry(88, 16, 200, 24);

    Version = new QLabel(QStringLiteral("Version 1.0"), panel);
    Version->setObjectName(QStringLiteral("Version"));
    Version->setFont(Fonts::pixelFont(face, 17));
    Version->setGeometry(88, 48, 200, 24);

    Comments = new QLabel(QStringLiteral("Gestion de fiches."), panel);
    Comments->setObjectName(QStringLiteral("Comments"));
    Comments->setFont(Fonts::pixelFont(face, 13));
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Comments->setGeometry(8, 104, 297, 41);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // x = 132 centres the button in the dialog: (329 - 65) / 2. It sits 9 pixels below the panel's
    // bottom edge at 169.
    OKButton->setGeometry(132, 178, 65, 33);
    // Default and cancel button at once: Enter and Escape both close the box.
    OKButton->setDefault(true);
    OKButton->setAutoDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

// accept closes the box, and exec returns QDialog::Accepted to the caller that showed it.
void TAboutBox::OKButtonClick()
{
    accept();
}
