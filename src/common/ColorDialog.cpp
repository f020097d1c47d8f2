/*
 * Opens a non-native Qt colour chooser unless tests intervene: exec first returns the oldest
 * queued colour, then, when headless, an invalid colour. The queue and the flag are shared by
 * every instance.
 */
#include "ColorDialog.h"

#include <QColorDialog>
#include <QList>

namespace {

QList<QColor> g_next;
bool g_headless = false;
QColor g_lastInitial;

} // namespace

ColorDialog::ColorDialog(QObject *owner, const QString &name) : QObject(owner)
{
    setObjectName(name);
}

QColor ColorDialog::exec(QWidget *parent, const QColor &initial)
{
    g_lastInitial = initial;
    if (!g_next.isEmpty())
        return g_next.takeFirst();
    if (g_headless)
        return QColor();

    QColorDialog dialog(initial, parent);
    dialog.setObjectName(objectName());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return QColor();
    return dialog.currentColor();
}

void ColorDialog::setNextColor(const QColor &colour)
{
    g_next.append(colour);
}

void ColorDialog::setHeadless(bool headless)
{
    g_headless = headless;
    // Leaving headless mode drops the answers no chooser used.
    if (!headless)
        g_next.clear();
}

QColor ColorDialog::lastInitial()
{
    return g_lastInitial;
}
