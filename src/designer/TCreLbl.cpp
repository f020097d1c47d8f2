/*
 * Dialog asking for a label's text and font. A line edit holds the text, and a "..." button opens
 * the font chooser, which edits a DesignFont kept in the dialog rather than in any control. Init
 * loads the text and the font and clears the accepted flag; Result hands both back only when the
 * dialog was accepted. Enter in the text accepts at once.
 */
#include "TCreLbl.h"

#include "DesignGraphics.h"
#include "common/FontDialog.h"

#include <QLineEdit>
#include <QPushButton>

TCreLbl::TCreLbl(QWidget *parent)
    : ElementDialog(QStringLiteral("CreLbl"), QStringLiteral("Libellé"), QSize(422, 89), parent)
{
    addLabel(QStringLiteral("Texte"), 8, 12, 46);
    Edit1 = addEdit(QStringLiteral("Edit1"), QStringLiteral("Texte"), QRect(56, 8, 358, 21));
    addLabel(QStringLiteral("Police"), 8, 46, 46);
    Button1 = new QPushButton(QStringLiteral("..."), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAccessibleName(QStringLiteral("Police"));
    // Not auto-default, so while it has the focus it does not become the button that Enter
    // presses.
    Button1->setAutoDefault(false);
    Button1->setGeometry(56, 40, 31, 25);
    addButtons(
        QStringLiteral("Button2"), QStringLiteral("Button3"), QStringLiteral("OK"), 56, 254, 339);
    FontDialog1 = new FontDialog(this, QStringLiteral("FontDialog1"));

    connect(Button1, &QPushButton::clicked, this, &TCreLbl::Button1Click);
    // Enter in the text is OK.
    connect(Edit1, &QLineEdit::returnPressed, this, &TCreLbl::okClick);
}

QWidget *TCreLbl::firstFocus() const
{
    return Edit1;
}

QWidget *TCreLbl::valueControl(int place) const
{
    // Place 0 is the text edit; any other place is the font button.
    return place == 0 ? static_cast<QWidget *>(Edit1) : Button1;
}

void TCreLbl::Init(const QString &text, const DesignFont &font)
{
    Edit1->setText(text);
    m_police = font;
    setAccepte(false);
}

void TCreLbl::Result(QString &text, DesignFont &font) const
{
    text.clear();
    if (!Accepte())
        return;
    text = Edit1->text();
    font = m_police;
}

void TCreLbl::Button1Click()
{
    // The current colour, resolved against this palette, is kept to tell afterwards whether the
    // chooser changed it.
    const QColor initial = DesignGraphics::colour(m_police.colour, palette());
    QFont font = DesignGraphics::chooserFont(m_police);
    QColor colour = initial;
    if (!FontDialog1->exec(this, &font, &colour))
        return;
    // A colour left as it was keeps its value, a system colour included.
    const quint32 value = colour == initial ? m_police.colour : DesignGraphics::colourValue(colour);
    m_police = DesignGraphics::fromChooser(font, value, m_police.name);
}
