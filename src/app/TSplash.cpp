/*
 * Builds the splash window: a fixed 318×221 frameless window whose black background shows as a
 * one-pixel border around a raised green panel. The panel holds the program picture, the name and
 * the version, and the window then centres itself on the screen.
 */
#include "TSplash.h"

#include "Pictures.h"
#include "common/Fonts.h"
#include "common/WindowLook.h"

#include <QFrame>
#include <QLabel>

TSplash::TSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Splash"));
    setFixedSize(318, 221);
    // The panel's single black border: the window's own background around it.
    WindowLook::fillBackground(this, Qt::black);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    // One pixel in from each edge, so the panel is 316×219 at (1,1) and the black background shows
    // around it.
    panel->setGeometry(rect().adjusted(1, 1, -1, -1));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(3);
    // Without autoFillBackground the green Window colour set below would not be painted.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 0));
    pal.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(pal);

    auto *image = new QLabel(panel);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(16, 54, 89, 113);
    // The picture is asked for at the label's own 89×113 size.
    image->setPixmap(Pictures::program(QSize(89, 113)));

    auto *name = new QLabel(QStringLiteral("Corvane"), panel);
    name->setObjectName(QStringLiteral("Label1"));
    name->setFont(Fonts::pixelFont(QStringLiteral("Arial"), 23, true));
    name->setGeometry(128, 70, 180, 30);

    auto *version = new QLabel(QStringLiteral("Version 1.0"), panel);
    version->setObjectName(QStringLiteral("Label2"));
    version->setFont(Fonts::pixelFont(QStringLiteral("System"), 17, true));
    version->setGeometry(128, 120, 180, 24);

    WindowLook::centreOnScreen(this);
}
