#pragma once

class QApplication;
class TAboutBox;
class TBlocnotes;
class TCalendrier;
class TEurof;
class TFiche;
class TFindDialog;
class THorloge;
class TMainForm;
class TPocket;
class TReplaceDialog;
class TTri;

// What start-up creates: every window once, in a fixed order.
struct Windows
{
    TMainForm *main = nullptr;
    TAboutBox *about = nullptr;
    TFiche *fiche = nullptr;
    TBlocnotes *blocnotes = nullptr;
    TCalendrier *calendrier = nullptr;
    TEurof *eurof = nullptr;
    THorloge *horloge = nullptr;
    TPocket *pocket = nullptr;
    TTri *tri = nullptr;
    TFindDialog *findDialog = nullptr;
    TReplaceDialog *replaceDialog = nullptr;
};

namespace Startup {

// Application title and the French translations of Qt's own texts.
void prepareApplication(QApplication &app);
// Creates the windows in start-up order; the card window is shown inside the
// (still hidden) main window.
Windows createWindows();
// The whole start-up: the splash window painted at once, the application
// prepared, every window created, the main window shown maximised, the
// splash window gone. The event loop is the caller's.
Windows start(QApplication &app);

} // namespace Startup
