/*
 * Shows the program's message boxes through QMessageBox, with French button labels and plain text.
 * Every request is first appended to a shared record that shown() returns. After that, the oldest
 * queued test answer is returned if there is one, headless mode returns the default button, and
 * only otherwise is a box shown. present adds the flagged buttons in kButtons order with their
 * roles. confirmationInOrder adds its list one by one under a single role so that the given order
 * holds. Each button carries its enum value in a property, which turns the clicked button back
 * into an answer.
 */
#include "MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace {

// Queued answers, oldest first, shared by both box paths; setHeadless(false) empties the queue.
QList<MessageBox::Button> g_nextAnswers;
// Every box requested, whether shown or answered by a test, until clearShown.
QList<MessageBox::Shown> g_shown;
bool g_headless = false;

QString applicationTitle()
{
    return QStringLiteral("Corvane");
}

struct ButtonText
{
    MessageBox::Button button;
    const char *text;
    QMessageBox::ButtonRole role;
};

// Buttons in the order present adds them, with the role each gets there; there is one entry per
// Button except NoButton.
const ButtonText kButtons[] = {
    { MessageBox::Ok, "OK", QMessageBox::AcceptRole },
    { MessageBox::Oui, "&Oui", QMessageBox::YesRole },
    { MessageBox::Non, "&Non", QMessageBox::NoRole },
    { MessageBox::Annuler, "Annuler", QMessageBox::RejectRole },
    { MessageBox::Tout, "&Tout", QMessageBox::YesRole },
};

// Messages quote file names and record values, which may look like markup
// ("<b>gras</b>"): they are shown as they are.
void showPlain(QMessageBox &box, const QString &text)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
}

} // namespace

void MessageBox::information(QWidget *parent, const QString &text)
{
    present(parent, Plain, applicationTitle(), text, Ok, Ok);
}

void MessageBox::error(QWidget *parent, const QString &message)
{
    present(parent, Error, applicationTitle(), errorText(message), Ok, Ok);
}

MessageBox::Button MessageBox::confirmation(
    QWidget *parent, const QString &text, Buttons buttons, Button defaultButton)
{
    return present(
        parent, Confirmation, QStringLiteral("Confirmation"), text, buttons, defaultButton);
}

MessageBox::Button MessageBox::confirmationInOrder(QWidget *parent, const QString &text,
    const QList<Button> &buttons, Button defaultButton, Button escapeButton)
{
    const QString title = QStringLiteral("Confirmation");
    g_shown.append({ Confirmation, title, text, parent });
    if (!g_nextAnswers.isEmpty())
        return g_nextAnswers.takeFirst();
    if (g_headless)
        return defaultButton;

    QMessageBox box(parent);
    box.setWindowTitle(title);
    showPlain(box, text);
    box.setIcon(QMessageBox::Question);
    for (Button b : buttons) {
        const auto entry = std::find_if(std::begin(kButtons), std::end(kButtons),
            [b](const ButtonText &t) { return t.button == b; });
        // A value with no entry, such as NoButton, adds no button.
        if (entry == std::end(kButtons))
            continue;
        // One role for all: the button box lays out buttons of one role in
        // the order they were added.
        QPushButton *push = box.addButton(QString::fromUtf8(entry->text), QMessageBox::ActionRole);
        push->setProperty("corvaneButton", int(b));
        if (b == defaultButton)
            box.setDefaultButton(push);
        if (b == escapeButton)
            box.setEscapeButton(push);
    }
    box.exec();
    // If no button was clicked, the escape button is returned as the answer.
    if (QAbstractButton *clicked = box.clickedButton())
        return Button(clicked->property("corvaneButton").toInt());
    return escapeButton;
}

QString MessageBox::errorText(const QString &message)
{
    // Adds a full stop when the last character's code sorts above '.', so letters, digits and '?'
    // get one while '.', '!' and ',' do not: "Fichier introuvable" becomes "Fichier introuvable.".
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void MessageBox::setNextAnswer(Button answer)
{
    g_nextAnswers.append(answer);
}

void MessageBox::setHeadless(bool headless)
{
    g_headless = headless;
    if (!headless)
        g_nextAnswers.clear();
}

const QList<MessageBox::Shown> &MessageBox::shown()
{
    return g_shown;
}

void MessageBox::clearShown()
{
    g_shown.clear();
}

MessageBox::Button MessageBox::present(QWidget *parent, Kind kind, const QString &title,
    const QString &text, Buttons buttons, Button defaultButton)
{
    g_shown.append({ kind, title, text, parent });
    if (!g_nextAnswers.isEmpty())
        return g_nextAnswers.takeFirst();
    if (g_headless)
        return defaultButton;

    QMessageBox box(parent);
    box.setWindowTitle(title);
    showPlain(box, text);
    box.setIcon(kind == Error      ? QMessageBox::Critical
            : kind == Confirmation ? QMessageBox::Question
                                   : QMessageBox::NoIcon);
    // When there is no Annuler button and more than one button, Escape maps to no button, and the
    // default button is the fallback answer.
    Button escapeAnswer = defaultButton;
    for (const ButtonText &b : kButtons) {
        if (!buttons.testFlag(b.button))
            continue;
        QPushButton *push = box.addButton(QString::fromUtf8(b.text), b.role);
        push->setProperty("corvaneButton", int(b.button));
        if (b.button == defaultButton)
            box.setDefaultButton(push);
        // Escape answers Annuler when it is offered, or the only button when there is just one: Ok
        // alone makes Escape answer Ok.
        if (b.button == Annuler || buttons == Buttons(b.button)) {
            box.setEscapeButton(push);
            escapeAnswer = b.button;
        }
    }
    box.exec();
    if (QAbstractButton *clicked = box.clickedButton())
        return Button(clicked->property("corvaneButton").toInt());
    return escapeAnswer;
}
