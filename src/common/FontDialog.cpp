/*
 * Runs the program's font chooser. exec first records the font it was given. It then hands out the
 * oldest queued test answer if there is one (a queued cancel returns false), returns false in
 * headless mode, and otherwise shows Qt's non-native font dialog. That dialog is adjusted after it
 * is built by searching its child widgets: its size validators are raised, the group box holding a
 * check box gets a colour button wired to a ColorDialog, and the other group box's line edit shows
 * the chosen colour. All instances share the answer queue and the headless flag.
 */
#include "FontDialog.h"

#include "ColorDialog.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QIntValidator>
#include <QLayout>
#include <QLineEdit>
#include <QList>
#include <QPainter>
#include <QPushButton>

#include <optional>

namespace {

// A prepared confirmation: the font and colour exec copies out before it returns true.
struct Answer
{
    QFont font;
    QColor colour;
};

// Test answers, oldest first; exec takes one per call, and std::nullopt in the queue means the
// chooser is cancelled.
QList<std::optional<Answer>> g_next;
bool g_headless = false;
// The font passed to the latest exec, kept even when a test answer or headless mode skips the
// dialog.
QFont g_lastInitial;

// A 16 by 16 icon: a black-edged 13 by 13 square filled with the colour, inset one pixel on a
// transparent ground.
QIcon swatch(const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(colour);
    p.drawRect(1, 1, 13, 13);
    return QIcon(pixmap);
}

// The group box holding Qt's underline and strike-out boxes.
QGroupBox *effectsBox(QFontDialog &dialog)
{
    // The first group box with any check box below it; nullptr when the dialog has none, in which
    // case exec adds no colour button.
    for (QGroupBox *box : dialog.findChildren<QGroupBox *>()) {
        if (box->findChild<QCheckBox *>())
            return box;
    }
    return nullptr;
}

} // namespace

FontDialog::FontDialog(QObject *owner, const QString &name) : QObject(owner)
{
    setObjectName(name);
}

bool FontDialog::exec(QWidget *parent, QFont *font, QColor *colour)
{
    // Recorded before any early return, so lastInitialFont also reports calls that tests answered.
    g_lastInitial = *font;
    if (!g_next.isEmpty()) {
        const std::optional<Answer> answer = g_next.takeFirst();
        if (!answer)
            return false;
        *font = answer->font;
        *colour = answer->colour;
        return true;
    }
    if (g_headless)
        return false;

    QFontDialog dialog(parent);
    dialog.setObjectName(objectName());
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // A face the system does not have (a new label's "MS Sans Serif") is
    // shown as the face that stands in for it.
    QFont shown = *font;
    if (!QFontDatabase::hasFamily(shown.family()))
        shown.setFamily(QFontInfo(shown).family());
    dialog.setCurrentFont(shown);
    // No cap of its own on the size (Qt's stops at 512): what a label can
    // hold is said where the font is used.
    for (QIntValidator *sizes : dialog.findChildren<QIntValidator *>())
        sizes->setTop(9999);

    // The colour is edited in a local copy; *colour is written only when the dialog is accepted.
    QColor chosen = *colour;
    ColorDialog colours(&dialog, QStringLiteral("ColorDialog"));
    // The sample shows the colour too.
    QLineEdit *sample = nullptr;
    // Every group box without a check box is tried, so when several match the last one's line edit
    // wins, and it may be null.
    for (QGroupBox *box : dialog.findChildren<QGroupBox *>()) {
        if (!box->findChild<QCheckBox *>())
            sample = box->findChild<QLineEdit *>();
    }
    auto showColour = [&] {
        if (!sample)
            return;
        QPalette palette = sample->palette();
        palette.setColor(QPalette::Text, chosen);
        sample->setPalette(palette);
    };
    if (QGroupBox *effects = effectsBox(dialog); effects && effects->layout()) {
        auto *button = new QPushButton(QStringLiteral("&Couleur..."), effects);
        button->setObjectName(QStringLiteral("ColorButton"));
        button->setIcon(swatch(chosen));
        button->setAutoDefault(false);
        // The lambda captures locals by reference and can only run during dialog.exec, while they
        // live. An invalid colour from the colour chooser means it was cancelled and leaves the
        // choice unchanged.
        QObject::connect(button, &QPushButton::clicked, &dialog, [&, button] {
            const QColor picked = colours.exec(&dialog, chosen);
            if (!picked.isValid())
                return;
            chosen = picked;
            button->setIcon(swatch(chosen));
            showColour();
        });
        effects->layout()->addWidget(button);
    }
    // Applied once before showing, so the sample starts in the incoming colour and not only after
    // a pick.
    showColour();

    // Cancelling leaves both *font and *colour untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *font = dialog.selectedFont();
    *colour = chosen;
    return true;
}

void FontDialog::setNextAnswer(const QFont &font, const QColor &colour)
{
    g_next.append(Answer { font, colour });
}

void FontDialog::setNextCancel()
{
    g_next.append(std::nullopt);
}

// Turning headless off drops unused answers; turning it on keeps them, so queued answers still
// come first.
void FontDialog::setHeadless(bool headless)
{
    g_headless = headless;
    if (!headless)
        g_next.clear();
}

QFont FontDialog::lastInitialFont()
{
    return g_lastInitial;
}
