#include "Startup.h"

#include "TAboutBox.h"
#include "TMainForm.h"
#include "TSplash.h"
#include "cardfile/TFiche.h"
#include "common/Fonts.h"
#include "designer/TCreEdt.h"
#include "designer/TCreImg.h"
#include "designer/TCreLbl.h"
#include "designer/TCreLig.h"
#include "designer/TCreRec.h"
#include "designer/TCrefiche.h"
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
    // The designer and its element dialogs, which the card window reaches.
    w.crefiche = new TCrefiche(w.main);
    w.creLbl = new TCreLbl(w.main);
    w.creLig = new TCreLig(w.main);
    w.creRec = new TCreRec(w.main);
    w.creEdt = new TCreEdt(w.main);
    w.creImg = new TCreImg(w.main);
    w.crefiche->setDialogs({ w.creLbl, w.creLig, w.creRec, w.creEdt, w.creImg });
    w.fiche->setDialogs({ w.crefiche });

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

    // The record operation dialogs follow: TTri, TFindDialog, TReplaceDialog.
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
