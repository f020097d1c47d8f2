/*
 * Builds the converter window on top of EuroEngine: two display labels for amount and result, a
 * pair of direction radio buttons, a read-only rate field with a spin button, and a keypad of
 * thirteen buttons kept in m_buttons by id. Every key, clicked or typed, goes to the engine, and
 * refresh then copies the engine's amount and result texts into the labels. The rate field is
 * rewritten after each rate step and on each activation. KeypadDialog sends characters typed on
 * "=" and "Fermer" to FormKeyPress, and on each program opening it runs FormActivate, which also
 * puts focus on "=".
 */
#include "TEurof.h"

#include "common/Fonts.h"
#include "common/SpinButton.h"
#include "common/WindowLook.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    // Both roles are set, so the same call colours labels and buttons.
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

} // namespace

TEurof::TEurof(QWidget *parent) : KeypadDialog(parent)
{
    setObjectName(QStringLiteral("Eurof"));
    setWindowTitle(QStringLiteral("Euro convertisseur"));
    setWindowFlags(WindowLook::FixedDialog);
    setFixedSize(260, 273);
    WindowLook::centreOnScreen(this);
    const QString face = QStringLiteral("System");
    setFont(Fonts::pixelFont(face, 17));
    WindowLook::fillBackground(this, QColor(0x00, 0x00, 0x80));

    auto *panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setGeometry(0, 0, 260, 84);
    panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel1->setLineWidth(3);
    WindowLook::fillBackground(panel1, WindowLook::Silver);

    // Each display is a raised panel with a label inset by one pixel, right-aligned white text on
    // teal.
    auto display = [&](const QString &panelName, const QString &labelName, int top, int height) {
        auto *panel = new QFrame(panel1);
        panel->setObjectName(panelName);
        panel->setGeometry(14, top, 230, height);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setLineWidth(1);
        auto *label = new QLabel(panel);
        label->setObjectName(labelName);
        label->setGeometry(1, 1, 228, height - 2);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setTextFormat(Qt::PlainText);
        label->setFont(Fonts::pixelFont(face, 17, true));
        WindowLook::fillBackground(label, QColor(0x00, 0x80, 0x80));
        setTextColour(label, Qt::white);
        return label;
    };
    // A screen reader reads the figures shown; the hints are their
    // descriptions.
    Label1 = display(QStringLiteral("Panel2"), QStringLiteral("Label1"), 10, 27);
    Label1->setAccessibleDescription(QStringLiteral("Montant"));
    Label2 = display(QStringLiteral("Panel3"), QStringLiteral("Label2"), 46, 28);
    Label2->setAccessibleDescription(QStringLiteral("Résultat"));

    // The group box only draws the frame. The radio buttons are children of the dialog, placed
    // over it, and being siblings keeps them mutually exclusive.
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    group->setGeometry(153, 88, 96, 65);

    auto radio = [&](const QString &name, const QString &caption, int top) {
        auto *r = new QRadioButton(caption, this);
        r->setObjectName(name);
        r->setGeometry(157, top, 88, 20);
        r->setFont(Fonts::pixelFont(face, 17, true));
        setTextColour(r, Qt::white);
        connect(r, &QRadioButton::toggled, this, [this, r](bool checked) {
            // As on Windows, only the selected direction is a Tab stop.
            r->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
            // Both buttons fire toggled on each change. Each call reads RadioButton2, so the last
            // one sets the final direction.
            readDirection();
        });
        r->setFocusPolicy(Qt::ClickFocus);
        return r;
    };
    RadioButton1 = radio(QStringLiteral("RadioButton1"), QStringLiteral("Fr>Euro"), 104);
    RadioButton2 = radio(QStringLiteral("RadioButton2"), QStringLiteral("Euro>Fr"), 128);
    // Checking the first button fires toggled, which makes it the Tab stop and sets the engine to
    // francs to euros.
    RadioButton1->setChecked(true);

    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setGeometry(152, 186, 73, 28);
    Edit3->setReadOnly(true);
    // Read-only with click focus, so the rate changes only through the spin button.
    Edit3->setFocusPolicy(Qt::ClickFocus);
    Edit3->setAccessibleName(QStringLiteral("Taux"));

    SpinButton1 = new SpinButton(this);
    SpinButton1->setObjectName(QStringLiteral("SpinButton1"));
    SpinButton1->setGeometry(224, 188, 20, 25);
    connect(SpinButton1, &SpinButton::upClick, this, &TEurof::SpinButton1UpClick);
    connect(SpinButton1, &SpinButton::downClick, this, &TEurof::SpinButton1DownClick);

    // Keypad: Button0..Button9, Button12 ",", Button11 "=", Button10 "Fermer".
    const int lefts[] = { 8, 56, 104 };
    const int tops[] = { 89, 137, 185, 233 };
    auto key = [&](int id, const QString &caption, int left, int top, int width) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QStringLiteral("Button%1").arg(id));
        b->setGeometry(left, top, width, 33);
        b->setAutoDefault(true);
        b->setFocusPolicy(Qt::ClickFocus);
        m_buttons[id] = b;
        return b;
    };
    for (int d = 1; d <= 9; ++d)
        key(d, QString::number(d), lefts[(d - 1) % 3], tops[2 - (d - 1) / 3], 34);
    key(0, QStringLiteral("0"), lefts[0], tops[3], 34);
    key(12, QStringLiteral(","), lefts[1], tops[3], 34);
    // Among the keypad, only "=" and "Fermer" take Tab focus.
    key(11, QStringLiteral("="), lefts[2], tops[3], 34)->setFocusPolicy(Qt::StrongFocus);
    key(10, QStringLiteral("Fermer"), 164, 233, 82)->setFocusPolicy(Qt::StrongFocus);
    // Button 9 alone gets a bold face and black text.
    m_buttons[9]->setFont(Fonts::pixelFont(face, 17, true));
    setTextColour(m_buttons[9], Qt::black);
    // FormKeyPress is attached to "=" and "Fermer" only.
    forwardKeys(m_buttons[11]);
    forwardKeys(m_buttons[10]);
    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, m_buttons[11]);
    setTabOrder(m_buttons[11], m_buttons[10]);

    for (int d = 0; d <= 9; ++d) {
        connect(m_buttons[d], &QPushButton::clicked, this, [this, d] {
            m_engine.digit(d);
            refresh();
        });
    }
    connect(m_buttons[12], &QPushButton::clicked, this, [this] {
        m_engine.comma();
        refresh();
    });
    connect(m_buttons[11], &QPushButton::clicked, this, &TEurof::Button11Click);
    // "Fermer" rejects, closing the window without a conversion.
    connect(m_buttons[10], &QPushButton::clicked, this, &QDialog::reject);

    Edit3->setText(m_engine.rateText());
}

void TEurof::refresh()
{
    Label1->setText(m_engine.amount());
    Label2->setText(m_engine.result());
}

void TEurof::readDirection()
{
    m_engine.setDirection(
        RadioButton2->isChecked() ? EuroEngine::EurosToFrancs : EuroEngine::FrancsToEuros);
}

void TEurof::Button11Click()
{
    // "=" uses the same path as a typed carriage return, which the engine treats as convert.
    FormKeyPress(QChar(13));
}

void TEurof::SpinButton1UpClick()
{
    m_engine.rateUp();
    Edit3->setText(m_engine.rateText());
}

void TEurof::SpinButton1DownClick()
{
    m_engine.rateDown();
    // The engine keeps the rate at 1 or more, so the field never shows less than 0,00001.
    Edit3->setText(m_engine.rateText());
}

void TEurof::FormKeyPress(QChar key)
{
    // Character 27 closes the window without reaching the engine.
    if (key == QChar(27)) {
        reject();
        return;
    }
    m_engine.keyPress(key);
    // Every other character goes to the engine first, and the labels are refreshed whether or not
    // anything changed.
    refresh();
}

void TEurof::FormActivate()
{
    Edit3->setText(m_engine.rateText());
    // Resetting ResultatAffiche means a result still shown from the last opening is not cleared by
    // the next digit, which adds to the amount instead.
    m_engine.activate();
    // Each opening puts the keyboard on "=", so a typed character reaches FormKeyPress straight
    // away.
    m_buttons[11]->setFocus(Qt::OtherFocusReason);
}
