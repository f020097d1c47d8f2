#pragma once

class QApplication;
class TAboutBox;
class TFiche;
class TMainForm;

// What start-up creates: every window once, in a fixed order.
struct Windows
{
    TMainForm *main = nullptr;
    TAboutBox *about = nullptr;
    TFiche *fiche = nullptr;
};

namespace Startup {

// Application title and the French translations of Qt's own texts.
void prepareApplication(QApplication &app);
// Creates the windows in start-up order; the card window is shown inside the
// (still hidden) main window.
Windows createWindows();

} // namespace Startup
