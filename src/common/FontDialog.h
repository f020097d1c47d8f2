#pragma once

#include <QColor>
#include <QFont>
#include <QObject>

class QWidget;

// The program's font chooser: Qt's own, with no limit of its own on the
// size (up to 9999 points), the underline and strike-out effects, and beside them a colour button
// that opens the colour chooser, since a label's colour goes with its font.
// Tests answer it in advance, as they answer FileDialog.
class FontDialog : public QObject
{
    Q_OBJECT

public:
    FontDialog(QObject *owner, const QString &name);

    // The chooser set to `font` and `colour`; true when the user confirmed,
    // and then both hold the choice.
    bool exec(QWidget *parent, QFont *font, QColor *colour);

    // Tests: the next chooser is confirmed with this font and colour.
    static void setNextAnswer(const QFont &font, const QColor &colour);
    // Tests: the next chooser is cancelled.
    static void setNextCancel();
    // Tests: choosers are never shown; one without a prepared answer cancels.
    static void setHeadless(bool headless);
    // Tests: the font the last chooser was set to.
    static QFont lastInitialFont();
};
