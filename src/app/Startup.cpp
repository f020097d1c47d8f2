#include "Startup.h"

#include "TAboutBox.h"
#include "TMainForm.h"
#include "TSplash.h"
#include "cardfile/TFiche.h"
#include "common/Fonts.h"
#include "operations/TFindDialog.h"
#include "operations/TReplaceDialog.h"
#include "operations/TTri.h"
#include "tools/TBlocnotes.h"
#include "tools/TCalendrier.h"
#include "tools/TEurof.h"
#include "tools/THorloge.h"
#include "tools/TPocket.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Startup {

void prepareApplication(QApplication &app)
{
    // No display name: Qt would append it to every window's title.
    app.setApplicationName(QStringLiteral("Corvane"));

    // The interface is French whatever the system's language; Qt's own
    // dialogs and buttons follow.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

Windows createWindows()
{
    Windows w;
    w.main = new TMainForm;
    w.about = new TAboutBox(w.main);
    w.main->attachWindow(QStringLiteral("About1"), w.about);
    w.fiche = new TFiche;
    w.main->setFiche(w.fiche);
    // The designer and its element dialogs come here, before the desk tools:
    // TCrefiche, TCreLbl, TCreLig, TCreRec, TCreEdt, TCreImg.

    // The desk tools, each created once and kept for the run; the main window
    // is their parent, so the notepad's hint reaches the status bar.
    w.blocnotes = new TBlocnotes(w.main);
    w.main->attachWindow(QStringLiteral("Blocnotes1"), w.blocnotes);
    w.calendrier = new TCalendrier(w.main);
    w.main->attachWindow(QStringLiteral("Calendrier1"), w.calendrier);
    w.eurof = new TEurof(w.main);
    w.main->attachWindow(QStringLiteral("Euroconversion1"), w.eurof);
    w.horloge = new THorloge(w.main);
    w.main->attachWindow(QStringLiteral("Horloge1"), w.horloge);
    w.pocket = new TPocket(w.main);
    w.main->attachWindow(QStringLiteral("Calculatrice1"), w.pocket);

    // The sort, find and replace dialogs, last; the card window reaches them.
    w.tri = new TTri(w.main);
    w.findDialog = new TFindDialog(w.main);
    w.replaceDialog = new TReplaceDialog(w.main);
    // setDialogs takes every window at once: the designer belongs in here too.
    TFiche::Dialogs dialogs;
    dialogs.tri = w.tri;
    dialogs.find = w.findDialog;
    dialogs.replace = w.replaceDialog;
    w.fiche->setDialogs(dialogs);
    return w;
}

Windows start(QApplication &app)
{
    Fonts::installSubstitutions();
    auto *splash = new TSplash;
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    prepareApplication(app);
    Windows windows = createWindows();
    windows.main->showMaximized();
    delete splash;
    return windows;
}

} // namespace Startup
