/*
 * Builds the calculator's keypad of twenty buttons from a layout table and connects each button to
 * one CalculatorEngine step. Every step goes through run, so an error shows the error box and the
 * display follows the engine afterwards. Typed characters reach FormKeyPress, which clicks the
 * matching button, so the keyboard and the mouse take the same path. Each opening clears the
 * engine and puts focus on "=", as "C" does.
 */
#include "TPocket.h"

#include "common/ErrorBox.h"
#include "common/Fonts.h"
#include "common/WindowLook.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <cstring>

namespace {

// One keypad button. id is its index in m_buttons and the number in its ButtonN name. column and
// row pick its place from the lefts and tops tables in the constructor.
struct Key
{
    int id; // ButtonN
    const char *caption;
    int column; // 0..5
    int row; // 0..3
};

// Button0..Button9 are the digits, then ",", "=", the four operators,
// "1/x", "sqr", "C" and "Fermer".
// clang-format off
const Key kKeys[] = {
    {7, "7", 0, 0},  {8, "8", 1, 0}, {9, "9", 2, 0},  {12, "+", 3, 0}, {16, "1/x", 4, 0},
    {4, "4", 0, 1},  {5, "5", 1, 1}, {6, "6", 2, 1},  {13, "-", 3, 1}, {17, "sqr", 4, 1},
    {1, "1", 0, 2},  {2, "2", 1, 2}, {3, "3", 2, 2},  {14, "*", 3, 2}, {18, "C", 4, 2},
    {10, ",", 0, 3}, {0, "0", 1, 3}, {11, "=", 2, 3}, {15, "/", 3, 3}, {19, "Fermer", 5, 3},
};
// clang-format on

// Button12..Button15 in this order.
constexpr char kOperators[] = "+-*/";

} // namespace

// The display is rewritten even when the step fails, so after the error box it shows whatever the
// engine holds.
template<typename Step> void TPocket::run(Step &&step)
{
    ErrorBox::guard(this, std::forward<Step>(step));
    Label1->setText(m_engine.display());
}

TPocket::TPocket(QWidget *parent) : KeypadDialog(parent)
{
    setObjectName(QStringLiteral("Pocket"));
    setWindowTitle(QStringLiteral("Calculatrice"));
    setWindowFlags(WindowLook::FixedDialog);
    setFixedSize(342, 219);
    move(251, 116);
    setFont(Fonts::pixelFont(QStringLiteral("System"), 17));
    WindowLook::fillBackground(this, QColor(0x00, 0x80, 0x80));

    auto *panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setGeometry(0, 0, 342, 49);
    panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel1->setLineWidth(2);
    WindowLook::fillBackground(panel1, Qt::white);

    auto *panel2 = new QFrame(panel1);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setGeometry(4, 4, 185, 41);
    panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel2->setLineWidth(4);
    WindowLook::fillBackground(panel2, QColor(0x00, 0x00, 0x80));

    Label1 = new QLabel(panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(5, 5, 175, 31);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setTextFormat(Qt::PlainText);
    // A screen reader reads the figure shown; the hint is its description.
    Label1->setAccessibleDescription(QStringLiteral("Affichage"));
    WindowLook::fillBackground(Label1, WindowLook::Silver);
    QPalette text = Label1->palette();
    text.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(text);

    auto *label2 = new QLabel(panel1);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(192, 8, 147, 9);
    WindowLook::fillBackground(label2, Qt::red);

    const int lefts[] = { 8, 56, 104, 152, 200, 248 };
    const int tops[] = { 57, 97, 137, 177 };
    for (const Key &k : kKeys) {
        auto *b = new QPushButton(QString::fromLatin1(k.caption), this);
        b->setObjectName(QStringLiteral("Button%1").arg(k.id));
        // Only "Fermer" (id 19) is wider, 74 pixels against 34 for every other key.
        b->setGeometry(lefts[k.column], tops[k.row], k.id == 19 ? 74 : 34, 33);
        // With auto-default set, the focused button becomes the default one and Enter presses it.
        b->setAutoDefault(true);
        m_buttons[k.id] = b;
        // "1/x" and "sqr" do not pass typed characters on.
        if (k.id != 16 && k.id != 17)
            forwardKeys(b);
    }
    // Tab order follows the button numbers.
    for (int i = 0; i + 1 < 20; ++i)
        setTabOrder(m_buttons[i], m_buttons[i + 1]);

    // d is captured by value, so each digit button passes its own digit to the engine.
    for (int d = 0; d <= 9; ++d) {
        connect(m_buttons[d], &QPushButton::clicked, this,
            [this, d] { run([&] { m_engine.digit(d); }); });
    }
    connect(m_buttons[10], &QPushButton::clicked, this, [this] { run([&] { m_engine.comma(); }); });
    connect(
        m_buttons[11], &QPushButton::clicked, this, [this] { run([&] { m_engine.equals(); }); });
    for (int i = 0; i < 4; ++i) {
        // kOperators[i] belongs to Button12+i, so "+" is Button12 and "/" is Button15.
        const char op = kOperators[i];
        connect(m_buttons[12 + i], &QPushButton::clicked, this,
            [this, op] { run([&] { m_engine.operation(op); }); });
    }
    connect(m_buttons[16], &QPushButton::clicked, this,
        [this] { run([&] { m_engine.reciprocal(); }); });
    connect(m_buttons[17], &QPushButton::clicked, this,
        [this] { run([&] { m_engine.squareRoot(); }); });
    connect(m_buttons[18], &QPushButton::clicked, this, &TPocket::Button18Click);
    connect(m_buttons[19], &QPushButton::clicked, this, &TPocket::Button19Click);
}

void TPocket::FormActivate()
{
    Button18Click();
}

void TPocket::Button18Click()
{
    // Clearing also rewrites the display and moves focus to "=". After "C" or an opening, Enter
    // therefore presses "=" through auto-default.
    m_engine.clear();
    Label1->setText(m_engine.display());
    m_buttons[11]->setFocus(Qt::OtherFocusReason);
}

void TPocket::Button19Click()
{
    reject();
}

void TPocket::FormKeyPress(QChar key)
{
    // Characters outside Latin-1 become '\0' and match nothing below. The '\0' test in the
    // operator branch matters because strchr also finds the string's terminator: without it, '\0'
    // would give index 4 and click Button16, "1/x". Example: '*' is found at offset 2 and clicks
    // Button14. Both '.' and ',' give the comma.
    const char c = key.toLatin1();
    if (c >= '0' && c <= '9')
        m_buttons[c - '0']->click();
    else if (c == ',' || c == '.')
        m_buttons[10]->click();
    else if (c == '=')
        m_buttons[11]->click();
    else if (const char *op = std::strchr(kOperators, c); op && c != '\0')
        m_buttons[12 + int(op - kOperators)]->click();
    else if (c == 'C' || c == 'c')
        m_buttons[18]->click();
    else if (c == 'S' || c == 's')
        m_buttons[17]->click();
    else if (c == 'X' || c == 'x')
        m_buttons[16]->click();
}
