#pragma once

#include <QColor>
#include <QObject>

class QWidget;

// The program's colour chooser. Tests answer it in advance, as they answer
// FileDialog.
class ColorDialog : public QObject
{
    Q_OBJECT

public:
    ColorDialog(QObject *owner, const QString &name);

    // The chooser set to `initial`: the chosen colour, or an invalid colour
    // when the user cancelled.
    QColor exec(QWidget *parent, const QColor &initial);

    // Tests: the next chooser returns this colour (an invalid one cancels).
    static void setNextColor(const QColor &colour);
    // Tests: choosers are never shown; one without a prepared answer cancels.
    static void setHeadless(bool headless);
    // Tests: the colour the last chooser was set to.
    static QColor lastInitial();
};
