// The menu bar, the tool bar and the status bar: each command is described
// once, in a table.
#include "TMainForm.h"

#include "Pictures.h"
#include "common/Fonts.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Menus whose disabled items are highlighted under the mouse like the others,
// so that their hint reaches the hint panel too (as the tool bar's do);
// they still cannot be chosen.
class MenuStyle : public QProxyStyle
{
public:
    // Returning 1 for SH_Menu_AllowActiveAndDisabled lets a disabled action become the active one
    // under the mouse, so its status tip is sent like an enabled item's; every other hint is
    // answered by the proxied style.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The hint panel keeps the width it is given, yet may shrink with a window
// made narrower: its width never holds the main window wide.
class HintPanel : public QLabel
{
public:
    using QLabel::QLabel;

    // Stores the width and calls updateGeometry, so the status bar's layout queries sizeHint again
    // and applies it.
    void setPanelWidth(int width)
    {
        m_width = width;
        updateGeometry();
    }

    // The width reported is the stored one, not the text's, while the height stays the label's
    // own; the minimum width of 0 is what lets the layout squeeze the panel when the window
    // narrows.
    QSize sizeHint() const override { return { m_width, QLabel::sizeHint().height() }; }
    QSize minimumSizeHint() const override { return { 0, QLabel::minimumSizeHint().height() }; }

private:
    // Used until fitHintPanel sets a width from the window's.
    int m_width = 50;
};

// With the panel's 3-pixel top and bottom margins, 33 leaves 27 pixels of height for the 25-pixel
// buttons and bevels.
const int kSpeedPanelHeight = 33;
const int kButtonSide = 25;

} // namespace

// One menu item: name becomes the action's objectName, caption its text with an & mnemonic, and
// hint its status tip; afterValide items start disabled and are collected in m_actionsAfterValide;
// handler is the TMainForm member run when the item triggers.
struct TMainForm::Command
{
    const char *name;
    const char *caption;
    const char *hint;
    QKeySequence shortcut;
    bool afterValide;
    void (TMainForm::*handler)();
};

// Builds the menu bar from the tables below; submenu sets the menu that separator and item add to,
// so each group must start with a submenu call, since menu is null before the first one.
void TMainForm::createMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("SDIAppMenu"));
    // A single MenuStyle, created without a parent, serves every menu.
    auto *style = new MenuStyle;

    QMenu *menu = nullptr;
    auto submenu = [&](const char *name, const char *caption) {
        menu = bar->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(QString::fromUtf8(name));
        menu->menuAction()->setObjectName(QString::fromUtf8(name));
        menu->setStyle(style);
    };
    auto separator
        = [&](const char *name) { menu->addSeparator()->setObjectName(QString::fromUtf8(name)); };
    // The connected lambda calls createPendingWindows first and then the handler through its
    // member pointer.
    auto item = [&](const Command &c) {
        QAction *a = menu->addAction(QString::fromUtf8(c.caption));
        a->setObjectName(QString::fromUtf8(c.name));
        a->setStatusTip(QString::fromUtf8(c.hint));
        a->setShortcut(c.shortcut);
        if (c.afterValide) {
            a->setEnabled(false);
            m_actionsAfterValide.append(a);
        }
        // The member pointer is copied out because c refers to a temporary table entry that is
        // gone once item returns.
        auto handler = c.handler;
        connect(a, &QAction::triggered, this, [this, handler] {
            createPendingWindows();
            (this->*handler)();
        });
        // Returned so callers can keep the actions they change later, such as Annuler1 and
        // Rtablir1.
        return a;
    };
    const auto none = QKeySequence();

    submenu("FileMenu", "&Fichier");
    item({ "Nouveau1", "&Nouveau", "Nouveau fichier", none, false, &TMainForm::Nouveau1Click });
    item({ "OpenItem", "&Ouvrir...", "Ouvrir un fichier", QKeySequence(Qt::CTRL | Qt::Key_O), false,
        &TMainForm::OpenItemClick });
    separator("N2");
    item({ "SaveItem", "&Enregistrer", "Enregistrer le fichier en cours",
        QKeySequence(Qt::CTRL | Qt::Key_S), true, &TMainForm::SaveItemClick });
    item({ "Enregistrersous1", "Enregistrer &sous...", "Enregistrer sous un autre nom", none, true,
        &TMainForm::Enregistrersous1Click });
    separator("N1");
    item({ "Importer1", "I&mporter...", "Importer fichier", none, true,
        &TMainForm::Importer1Click });
    item({ "Exporter1", "E&xporter...", "Exporter fichier", none, true,
        &TMainForm::Exporter1Click });
    separator("N4");
    item({ "ExitItem", "&Quitter", "Quitter l'application", QKeySequence(Qt::ALT | Qt::Key_X),
        false, &TMainForm::ExitItemClick });

    submenu("Edition1", "&Edition");
    // Enabled by what the card file's history holds, not by Valide.
    Annuler1 = item({ "Annuler1", "&Annuler", "Annuler la dernière modification",
        QKeySequence(Qt::CTRL | Qt::Key_Z), false, &TMainForm::Annuler1Click });
    Rtablir1 = item({ "Rtablir1", "Ré&tablir", "Rétablir la modification annulée",
        QKeySequence(Qt::CTRL | Qt::Key_Y), false, &TMainForm::Rtablir1Click });
    // setShortcuts replaces the single Ctrl+Y that item set, adding Ctrl+Shift+Z as a second key
    // for redo.
    Rtablir1->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) });
    // Both start disabled; with afterValide false, their enabling is left to updateUndoItems.
    Annuler1->setEnabled(false);
    Rtablir1->setEnabled(false);
    // Their state and texts are refreshed each time the Edition menu is about to open, from the
    // card window's history at that moment.
    connect(menu, &QMenu::aboutToShow, this, &TMainForm::updateUndoItems);
    separator("N7");
    item({ "Copier1", "Co&pier", "Copier", QKeySequence(Qt::CTRL | Qt::Key_C), true,
        &TMainForm::Copier1Click });
    item({ "Coller1", "C&oller", "Coller", QKeySequence(Qt::CTRL | Qt::Key_V), true,
        &TMainForm::Coller1Click });
    separator("N3");
    item({ "Rechercher1", "&Rechercher...", "Rechercher", none, true,
        &TMainForm::Rechercher1Click });
    item({ "Continuer1", "Co&ntinuer", "Continuer la recherche", QKeySequence(Qt::Key_F3), true,
        &TMainForm::Continuer1Click });
    item({ "Remplacer1", "Re&mplacer...", "Remplacer", none, true, &TMainForm::Remplacer1Click });

    submenu("Vue1", "&Vue");
    // Check marks, set by the two handlers themselves.
    Fiche1 = item({ "Fiche1", "&Fiche", "Vue fiche", none, true, &TMainForm::Fiche1Click });
    Liste1 = item({ "Liste1", "&Liste", "Vue liste", none, true, &TMainForm::Liste1Click });
    // The two view items are checkable, with the card view marked at start; markView keeps exactly
    // one of them checked.
    Fiche1->setCheckable(true);
    Liste1->setCheckable(true);
    Fiche1->setChecked(true);

    submenu("Donne1", "&Donnée");
    // The navigation items run the same handlers as the tool bar's arrow buttons, so menu and
    // buttons move through the records alike.
    item({ "Ficheprcdente1", "&Fiche précédente", "Fiche précédente", none, true,
        &TMainForm::SpeedButton8Click });
    item({ "Fichesuivante1", "Fiche &suivante", "Fiche suivante", none, true,
        &TMainForm::SpeedButton9Click });
    item({ "Premirefiche1", "&Première fiche", "Première fiche", none, true,
        &TMainForm::SpeedButton7Click });
    item({ "Dernirefiche1", "&Dernière fiche", "Dernière fiche", none, true,
        &TMainForm::SpeedButton10Click });
    separator("N6");
    item({ "Ajouterfiche1", "&Ajouter fiche", "Ajouter fiche", none, true,
        &TMainForm::Ajouterfiche1Click });
    item({ "Supprimerfiche1", "&Supprimer fiche", "Supprimer fiche", none, true,
        &TMainForm::Supprimerfiche1Click });

    submenu("Outils1", "&Outils");
    item({ "Trier1", "&Trier", "Trier le fichier", none, true, &TMainForm::Trier1Click });

    submenu("Utilitaires1", "&Utilitaires");
    // The utilities and the About item have afterValide false, so they are enabled from the start.
    item({ "Calendrier1", "&Calendrier", "Calendrier", none, false, &TMainForm::Calendrier1Click });
    item({ "Horloge1", "&Horloge", "Horloge", none, false, &TMainForm::Horloge1Click });
    item({ "Calculatrice1", "C&alculatrice", "Calculatrice", none, false,
        &TMainForm::Calculatrice1Click });
    item({ "Euroconversion1", "&Euro-conversion", "Convertisseur euro", none, false,
        &TMainForm::Euroconversion1Click });
    item({ "Blocnotes1", "&Bloc-notes", "Bloc-notes", none, false, &TMainForm::Blocnotes1Click });

    submenu("Help1", "&Aide");
    item({ "About1", "&A propos", "Informations sur le logiciel, la version", none, false,
        &TMainForm::About1Click });

    // Freed after the menus that use it.
    style->setParent(bar);
}

// Builds the tool bar as a raised frame appended to central's layout, which must be a QVBoxLayout
// because the cast is not checked; each button, like a menu item, runs createPendingWindows and
// then its handler.
void TMainForm::createSpeedPanel(QWidget *central)
{
    auto *panel = new QFrame(central);
    panel->setObjectName(QStringLiteral("SpeedPanel"));
    panel->setFixedHeight(kSpeedPanelHeight);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(0);
    static_cast<QVBoxLayout *>(central->layout())->addWidget(panel);

    // One row per button; a row with a null name is a separator, and the three separators split
    // the buttons into file, edit, record and navigation groups.
    const struct
    {
        const char *name;
        const char *hint;
        Pictures::Tool picture;
        bool afterValide;
        void (TMainForm::*handler)();
    } buttons[] = {
        { "SpeedButton1", "Nouveau", Pictures::BlankPage, false, &TMainForm::Nouveau1Click },
        { "OpenBtn", "Ouvrir", Pictures::OpenFolder, false, &TMainForm::OpenItemClick },
        { "SaveBtn", "Enregistrer", Pictures::Diskette, true, &TMainForm::SaveItemClick },
        { nullptr, nullptr, Pictures::BlankPage, false, nullptr },
        { "SpeedButton2", "Copier", Pictures::TwoPages, true, &TMainForm::Copier1Click },
        { "SpeedButton3", "Coller", Pictures::ClipboardArrow, true, &TMainForm::Coller1Click },
        // The binoculars run the find command, as a user expects of them.
        { "SpeedButton4", "Rechercher", Pictures::Binoculars, true, &TMainForm::Rechercher1Click },
        { nullptr, nullptr, Pictures::BlankPage, false, nullptr },
        { "SpeedButton5", "Ajouter fiche", Pictures::Plus, true, &TMainForm::Ajouterfiche1Click },
        { "SpeedButton6", "Supprimer fiche", Pictures::Minus, true,
            &TMainForm::Supprimerfiche1Click },
        { nullptr, nullptr, Pictures::BlankPage, false, nullptr },
        { "SpeedButton7", "Première fiche", Pictures::BarLeft, true,
            &TMainForm::SpeedButton7Click },
        { "SpeedButton8", "Fiche précédente", Pictures::Left, true, &TMainForm::SpeedButton8Click },
        { "SpeedButton9", "Fiche suivante", Pictures::Right, true, &TMainForm::SpeedButton9Click },
        { "SpeedButton10", "Dernière fiche", Pictures::RightBar, true,
            &TMainForm::SpeedButton10Click },
    };
    // Counts separators, so the bevels are named Bevel1, Bevel2 and Bevel3 in table order.
    int bevel = 0;
    for (const auto &b : buttons) {
        if (!b.name) {
            // A thin vertical bevel between two groups.
            row->addSpacing(4);
            auto *line = new QFrame(panel);
            line->setObjectName(QStringLiteral("Bevel%1").arg(++bevel));
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            // Two pixels wide and as tall as a button, with a 4-pixel gap on each side.
            line->setFixedSize(2, kButtonSide);
            row->addWidget(line);
            row->addSpacing(4);
            continue;
        }
        auto *button = new QToolButton(panel);
        const QString hint = QString::fromUtf8(b.hint);
        button->setObjectName(QString::fromUtf8(b.name));
        button->setAutoRaise(true);
        button->setFixedSize(kButtonSide, kButtonSide);
        button->setIcon(Pictures::toolIcon(b.picture));
        // Each picture gives its own icon size, drawn inside the fixed 25×25 button.
        button->setIconSize(Pictures::toolSize(b.picture));
        button->setToolTip(hint);
        button->setStatusTip(hint);
        button->setAccessibleName(hint);
        // Clicking a button takes no keyboard focus away from the widget that has it.
        button->setFocusPolicy(Qt::NoFocus);
        // The same afterValide rule as the menu, kept in a separate list, m_buttonsAfterValide.
        if (b.afterValide) {
            button->setEnabled(false);
            m_buttonsAfterValide.append(button);
        }
        auto handler = b.handler;
        connect(button, &QToolButton::clicked, this, [this, handler] {
            createPendingWindows();
            (this->*handler)();
        });
        row->addWidget(button);
    }
    // The trailing stretch keeps the buttons packed at the left as the window widens.
    row->addStretch(1);
}

// Fills the status bar with the hint panel and the clock panel; fitHintPanel relies on m_hintPanel
// being created here as a HintPanel, so this must run before it.
void TMainForm::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setFont(Fonts::pixelFont(QStringLiteral("MS Sans Serif"), 15));
    QPalette pal = bar->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    bar->setPalette(pal);

    m_hintPanel = new HintPanel(bar);
    m_hintPanel->setObjectName(QStringLiteral("HintPanel"));
    m_hintPanel->setFrameShape(QFrame::Panel);
    m_hintPanel->setFrameShadow(QFrame::Sunken);
    m_hintPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Plain text, so a hint is shown as written and never read as rich text.
    m_hintPanel->setTextFormat(Qt::PlainText);
    m_clockPanel = new QLabel(bar);
    m_clockPanel->setObjectName(QStringLiteral("ClockPanel"));
    m_clockPanel->setFrameShape(QFrame::Panel);
    m_clockPanel->setFrameShadow(QFrame::Sunken);
    m_clockPanel->setAlignment(Qt::AlignCenter);
    m_clockPanel->setMinimumWidth(50);
    bar->addWidget(m_hintPanel);
    // The clock gets stretch 1 and the hint panel 0, so the hint panel keeps its sizeHint width
    // and the clock takes the rest, down to its 50-pixel minimum.
    bar->addWidget(m_clockPanel, 1);
}

// Sets the hint panel's width to the window's less 100, never below 0: a 640-pixel window gives
// 540 and a 90-pixel one gives 0; the cast holds only because createStatusBar made m_hintPanel a
// HintPanel.
void TMainForm::fitHintPanel()
{
    static_cast<HintPanel *>(m_hintPanel)->setPanelWidth(std::max(0, width() - 100));
}
