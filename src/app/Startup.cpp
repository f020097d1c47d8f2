#include "Startup.h"

#include "TAboutBox.h"
#include "TMainForm.h"
#include "TSplash.h"
#include "cardwindow/TFiche.h"
#include "common/Fonts.h"
#include "designer/TCreEdt.h"
#include "designer/TCreImg.h"
#include "designer/TCreLbl.h"
#include "designer/TCreLig.h"
#include "designer/TCreRec.h"
#include "designer/TCrefiche.h"
#include "operations/TFindDialog.h"
#include "operations/TReplaceDialog.h"
#include "operations/TTri.h"
#include "tools/TBlocnotes.h"
#include "tools/TCalendrier.h"
#include "tools/TEurof.h"
#include "tools/THorloge.h"
#include "tools/TPocket.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

namespace Startup {

void prepareApplication(QApplication &app)
{
    // No display name: Qt would append it to every window's title.
    app.setApplicationName(QStringLiteral("Corvane"));
    // Lets the desktop match the windows with the installed menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.corvane.Corvane"));

    // The interface is French whatever the system's language; Qt's own
    // dialogs and buttons follow.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

void createFirstWindows(Windows &w)
{
    w.main = new TMainForm;
    w.about = new TAboutBox(w.main);
    w.main->setAboutBox(w.about);
    w.fiche = new TFiche;
    w.main->setFiche(w.fiche);
}

void createCommandWindows(Windows &w)
{
    // The windows the card window reaches directly.
    TFiche::Dialogs dialogs;

    // The mask designer and its element dialogs.
    w.crefiche = new TCrefiche(w.main);
    w.creLbl = new TCreLbl(w.main);
    w.creLig = new TCreLig(w.main);
    w.creRec = new TCreRec(w.main);
    w.creEdt = new TCreEdt(w.main);
    w.creImg = new TCreImg(w.main);
    w.crefiche->setDialogs({ w.creLbl, w.creLig, w.creRec, w.creEdt, w.creImg });
    dialogs.designer = w.crefiche;

    // The desk tools; the main window is their parent, so the notepad's hint
    // reaches the status bar.
    w.blocnotes = new TBlocnotes(w.main);
    w.calendrier = new TCalendrier(w.main);
    w.eurof = new TEurof(w.main);
    w.horloge = new THorloge(w.main);
    w.pocket = new TPocket(w.main);
    w.main->setDeskTools({ w.calendrier, w.horloge, w.pocket, w.eurof, w.blocnotes });

    // The sort, find and replace dialogs, last.
    w.tri = new TTri(w.main);
    w.findDialog = new TFindDialog(w.main);
    w.replaceDialog = new TReplaceDialog(w.main);
    dialogs.tri = w.tri;
    dialogs.find = w.findDialog;
    dialogs.replace = w.replaceDialog;

    w.fiche->setDialogs(dialogs);
}

Windows createWindows()
{
    Windows w;
    createFirstWindows(w);
    createCommandWindows(w);
    return w;
}

TMainForm *start(QApplication &app)
{
    Fonts::installSubstitutions();
    auto *splash = new TSplash;
    splash->show();
    // Painted at once: the window system maps the window first, and its
    // first exposure paints it. A timer wakes the wait in case no exposure
    // comes; no input is handled before the windows exist.
    QDeadlineTimer deadline(500);
    QTimer wake;
    wake.start(20);
    while (!splash->windowHandle()->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(
            QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    prepareApplication(app);
    Windows windows;
    createFirstWindows(windows);
    windows.main->createAfterFirstPaint([windows]() mutable { createCommandWindows(windows); });
    windows.main->showMaximized();
    delete splash;
    return windows.main;
}

} // namespace Startup
