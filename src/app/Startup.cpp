#include "Startup.h"

#include "TAboutBox.h"
#include "cardfile/TFiche.h"
#include "TMainForm.h"
#include "TSplash.h"
#include "common/Fonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Startup {

void prepareApplication(QApplication &app)
{
    app.setApplicationName(QStringLiteral("Corvane"));
    app.setApplicationDisplayName(QStringLiteral("Corvane"));

    // The interface is French whatever the system's language; Qt's own
    // dialogs and buttons follow.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                         QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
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
    // The designer, its element dialogs, the desk tools and the record
    // operation dialogs are created here in this order as they are built:
    // TCrefiche, TCreLbl, TCreLig, TCreRec, TCreEdt, TCreImg, TBlocnotes,
    // TCalendrier, TEurof, THorloge, TPocket, TTri, TFindDialog, TReplaceDialog.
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
