/*
 * Checks for a display before Qt starts, then runs the application. Startup::start builds the main
 * window and the event loop runs until it ends. The window is deleted before the QApplication
 * goes, and the loop's result becomes the exit code.
 */
#include "Startup.h"
#include "TMainForm.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts without a word worth reading when there is no display; say so
// plainly instead.
bool displayAvailable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Any other platform named, such as offscreen, needs neither display variable.
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    // Wayland asked for by name needs WAYLAND_DISPLAY.
    if (platform.startsWith("wayland"))
        return !qgetenv("WAYLAND_DISPLAY").isEmpty();
    // With xcb, or with no platform named, DISPLAY suffices; with none named, WAYLAND_DISPLAY
    // alone does too.
    return !qgetenv("DISPLAY").isEmpty()
        || (platform.isEmpty() && !qgetenv("WAYLAND_DISPLAY").isEmpty());
}

} // namespace

int main(int argc, char *argv[])
{
    if (!displayAvailable()) {
        std::fputs("Corvane: no display found (DISPLAY is not set). Corvane is a desktop "
                   "program: start it in a graphical session, or under xvfb-run.\n",
            stderr);
        return EXIT_FAILURE;
    }

    QApplication app(argc, argv);
    TMainForm *main = Startup::start(app);
    const int result = app.exec();
    // Deleted while app still exists, since widgets must not outlive the QApplication.
    delete main;
    return result;
}
