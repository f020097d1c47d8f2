#include "ModalWindow.h"

#include <QDialog>
#include <QList>

namespace ModalWindow {

namespace {

QList<Answer> g_next;
bool g_headless = false;

} // namespace

int exec(QDialog *window)
{
    if (g_next.isEmpty() && !g_headless)
        return window->exec();

    // The answer is taken before the window shows, so the windows it opens
    // in turn take the answers queued after it.
    const Answer answer = g_next.isEmpty() ? Answer() : g_next.takeFirst();
    window->setResult(0);
    window->show();
    if (answer)
        answer(window);
    if (window->isVisible())
        window->close();
    return window->result();
}

void setNextAnswer(Answer answer)
{
    g_next.append(std::move(answer));
}

void setHeadless(bool headless)
{
    g_headless = headless;
    if (!headless)
        g_next.clear();
}

} // namespace ModalWindow
