/*
 * Shows the running local time and date in two displays and lets the user set the system clock
 * from them. Each showing starts a one-second timer whose ticks call refresh, and hiding stops it.
 * The first "Set" press freezes the displays by stopping the timer. The spin button then steps the
 * chosen unit through ClockStepper. A second "Set" press hands both display texts to Modifie
 * before the timer runs again. The clock is always read and set through SystemClock::current(), so
 * another clock can be installed in its place.
 */
#include "THorloge.h"

#include "ClockStepper.h"
#include "common/ErrorBox.h"
#include "common/Fonts.h"
#include "common/SpinButton.h"
#include "common/SystemClock.h"
#include "common/TimeText.h"
#include "common/WindowLook.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Draws the window icon at run time on a 32-pixel transparent square: a white dial with a black
// rim and two hands from the centre (16,16), one straight up and one toward the lower right.
QIcon clockIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.drawLine(QPointF(16, 16), QPointF(16, 7));
    p.drawLine(QPointF(16, 16), QPointF(23, 19));
    return QIcon(pixmap);
}

// Makes a sunken silver panel with black text at a fixed place on the face. It fills its own
// background so the black face does not show through it.
QFrame *sunkenPanel(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setGeometry(geometry);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, WindowLook::Silver);
    pal.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(pal);
    return panel;
}

// Makes a bold label that covers the panel's contents rectangle. designText stays up only until
// the first refresh replaces it.
QLabel *display(QFrame *panel, const QString &name, const QString &designText)
{
    auto *label = new QLabel(designText, panel);
    label->setObjectName(name);
    label->setFont(Fonts::pixelFont(QStringLiteral("Arial"), 23, true));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(panel->contentsRect());
    return label;
}

} // namespace

THorloge::THorloge(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Horloge"));
    setWindowTitle(QStringLiteral("Horloge"));
    setWindowFlags(WindowLook::FixedDialog);
    setWindowIcon(clockIcon());
    setFixedSize(277, 156);
    setFont(Fonts::pixelFont(QStringLiteral("System"), 17));

    auto *face = new QFrame(this);
    face->setObjectName(QStringLiteral("Panel1"));
    face->setFrameStyle(QFrame::Panel | QFrame::Raised);
    face->setLineWidth(3);
    // rect() is taken after setFixedSize, so the face covers the whole 277 by 156 window.
    face->setGeometry(rect());
    face->setAutoFillBackground(true);
    QPalette black = face->palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    face->setPalette(black);

    Label1 = display(sunkenPanel(face, QStringLiteral("Panel2"), QRect(10, 10, 142, 34)),
        QStringLiteral("Label1"), QStringLiteral("18:23:00"));

    auto *bar = new QLabel(face);
    bar->setObjectName(QStringLiteral("Label4"));
    bar->setGeometry(5, 53, 153, 2);
    WindowLook::fillBackground(bar, Qt::white);

    Label2 = display(sunkenPanel(face, QStringLiteral("Panel3"), QRect(10, 64, 142, 34)),
        QStringLiteral("Label2"), QStringLiteral("20/10/1998"));

    auto *lettering = new QLabel(QStringLiteral("RUVO"), face);
    lettering->setObjectName(QStringLiteral("Label3"));
    lettering->setFont(Fonts::pixelFont(QStringLiteral("Arial"), 27, true, true));
    lettering->setGeometry(12, 110, 120, 36);

    RadioGroup1 = new QGroupBox(face);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(158, 6, 68, 106);
    RadioGroup1->setFont(Fonts::pixelFont(QStringLiteral("System"), 17, true));
    auto *items = new QVBoxLayout(RadioGroup1);
    items->setContentsMargins(4, 2, 0, 2);
    items->setSpacing(0);
    m_units = new QButtonGroup(this);
    const char *captions[] = { "Hr", "Mn", "Jo", "Mo", "An" };
    // Each item's id in m_units is its index, 0 to 4, and step casts that id straight to
    // ClockStepper::Unit. No item starts checked, so the spin button does nothing until a unit is
    // chosen.
    for (int i = 0; i < 5; ++i) {
        auto *item = new QRadioButton(QString::fromLatin1(captions[i]), RadioGroup1);
        item->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        m_units->addButton(item, i);
        items->addWidget(item);
    }

    SpinButton1 = new SpinButton(face);
    SpinButton1->setObjectName(QStringLiteral("SpinButton1"));
    SpinButton1->setGeometry(236, 16, 30, 80);
    // Grey arrows, not the face's colours.
    QPalette grey = QApplication::palette();
    // Marking every role as explicitly set keeps the face's black palette from being passed down
    // to the spin button.
    grey.setResolveMask(~QPalette::ResolveMask(0));
    SpinButton1->setPalette(grey);

    Button2 = new QPushButton(QStringLiteral("Set"), face);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(158, 116, 44, 32);

    Button1 = new QPushButton(QStringLiteral("Fermer"), face);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(206, 116, 64, 32);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    connect(Timer1, &QTimer::timeout, this, &THorloge::Timer1Timer);
    connect(Button2, &QPushButton::clicked, this, &THorloge::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &THorloge::Button1Click);
    connect(SpinButton1, &SpinButton::upClick, this, &THorloge::SpinButton1UpClick);
    connect(SpinButton1, &SpinButton::downClick, this, &THorloge::SpinButton1DownClick);
}

int THorloge::radioIndex() const
{
    return m_units->checkedId();
}

void THorloge::refresh()
{
    // Both labels come from one now() reading, so the time and the date cannot straddle midnight.
    const QDateTime now = SystemClock::current().now();
    Label1->setText(TimeText::time(now.time()));
    Label2->setText(TimeText::date(now.date()));
}

void THorloge::Timer1Timer()
{
    refresh();
}

void THorloge::FormActivate()
{
    // refresh runs at once so the design texts or stale values are not left up for the first
    // second. EnReglage is reset because the window can be closed while frozen, and the flag is
    // shared by the whole program.
    Timer1->start();
    refresh();
    EnReglage = false;
}

void THorloge::FormDeactivate()
{
    Timer1->stop();
}

void THorloge::Button2Click()
{
    // The first press freezes the display (EnReglage goes from false to true) and stops the timer
    // so stepped values stay on screen. The second press sets the clock from the displays inside
    // ErrorBox::guard, so a thrown error shows the error box. It then restarts the timer, whose
    // next tick shows the clock as it now reads.
    const bool wasFrozen = EnReglage;
    EnReglage = !EnReglage;
    if (wasFrozen)
        ErrorBox::guard(this, [this] { Modifie(); });
    if (EnReglage)
        Timer1->stop();
    else
        Timer1->start();
}

void THorloge::Modifie()
{
    // A date or time the system does not have is refused without a word,
    // as is a user without the right to set the clock.
    const QDateTime local = ClockStepper::shown(Label1->text(), Label2->text());
    if (local.isValid())
        SystemClock::current().setLocalTime(local);
}

void THorloge::step(int delta)
{
    // The texts are edited as copies and written back only after ClockStepper::step returns, so a
    // step that throws leaves both displays as they were and shows the error box. A step made
    // while the timer runs is replaced by the next tick's refresh.
    const int unit = radioIndex();
    if (unit < 0)
        return;
    ErrorBox::guard(this, [&] {
        QString time = Label1->text();
        QString date = Label2->text();
        ClockStepper::step(static_cast<ClockStepper::Unit>(unit), delta, time, date);
        Label1->setText(time);
        Label2->setText(date);
    });
}

void THorloge::SpinButton1UpClick()
{
    step(+1);
}

void THorloge::SpinButton1DownClick()
{
    step(-1);
}

void THorloge::Button1Click()
{
    close();
}

void THorloge::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to "Fermer" only at the first showing; later showings keep whichever control last
    // had it.
    if (!m_openedOnce) {
        m_openedOnce = true;
        Button1->setFocus();
    }
    FormActivate();
}

void THorloge::hideEvent(QHideEvent *event)
{
    // Stopping the timer on hide means no ticks run while the window is closed; the next showing
    // restarts it through FormActivate.
    FormDeactivate();
    QDialog::hideEvent(event);
}

void THorloge::keyPressEvent(QKeyEvent *event)
{
    // FormKeyPress: Escape closes, from the window or from "Fermer" only.
    if (event->key() == Qt::Key_Escape) {
        const QWidget *focus = focusWidget();
        // Escape with focus on any other control, such as a unit choice, "Set" or the spin button,
        // is swallowed. Returning here keeps QDialog from rejecting.
        if (!focus || focus == this || focus == Button1)
            close();
        return;
    }
    // Enter presses the focused button, which takes it itself; on a unit
    // choice it does nothing rather than pressing "Set".
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}
