#pragma once

class QApplication;
class TAboutBox;
class TBlocnotes;
class TCalendrier;
class TCreEdt;
class TCreImg;
class TCreLbl;
class TCreLig;
class TCreRec;
class TCrefiche;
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
    TCrefiche *crefiche = nullptr;
    TCreLbl *creLbl = nullptr;
    TCreLig *creLig = nullptr;
    TCreRec *creRec = nullptr;
    TCreEdt *creEdt = nullptr;
    TCreImg *creImg = nullptr;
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

// The start-up order in two parts. First the windows of the first paint: the
// main window, the About box (created before the card window, in order) and
// the card window, shown inside the still hidden main window.
void createFirstWindows(Windows &w);
// Then every window that only a command opens, in order, handed to the
// windows whose commands open them.
void createCommandWindows(Windows &w);
// Both parts at once (tests).
Windows createWindows();

// The whole start-up: the splash window painted at once, the application
// prepared, the first windows created and the main window shown maximised,
// the splash window gone. The windows that only a command opens follow right
// after the main window's first paint, before any command can run. The event
// loop is the caller's; the main window owns every window.
TMainForm *start(QApplication &app);

} // namespace Startup
