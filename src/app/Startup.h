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
class THorloge;
class TMainForm;
class TPocket;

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
