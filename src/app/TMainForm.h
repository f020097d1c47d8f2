#pragma once

#include <QByteArray>
#include <QList>
#include <QMainWindow>

#include <functional>
#include <memory>

class FileDialog;
class QAction;
class QDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;
class QToolButton;
class TAboutBox;
class TBlocnotes;
class TCalendrier;
class TEurof;
class TFiche;
class THorloge;
class TPocket;

// The main window: an MDI frame around the one card window, with the menu bar,
// the tool bar and the status bar. Every command calls one operation of the
// card window or shows one modal window.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    // The desk tools of the "Utilitaires" menu, each shown modally by its item.
    struct DeskTools
    {
        TCalendrier *calendrier = nullptr;
        THorloge *horloge = nullptr;
        TPocket *pocket = nullptr;
        TEurof *eurof = nullptr;
        TBlocnotes *blocnotes = nullptr;
    };

    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // Places the card window maximised and frameless in the MDI area.
    void setFiche(TFiche *fiche);
    TFiche *fiche() const { return m_fiche; }
    void setAboutBox(TAboutBox *about) { m_about = about; }
    void setDeskTools(const DeskTools &tools) { m_tools = tools; }

    // Start-up leaves the windows that only a command opens to `create`,
    // which runs right after the window's first paint, or before the first
    // command if one comes sooner: no command ever finds its window missing.
    void createAfterFirstPaint(std::function<void()> create);
    // Runs that creation now, if it has not run yet.
    void createPendingWindows();

    // Enables the record commands; nothing disables them again.
    void Valide();
    // Shows the current hint in the hint panel.
    void ShowHint(const QString &hint);

    // The working directory when the window was first shown; restored at close.
    QString RepertoireInitial;
    // One copied record, shared by copy and paste for the whole run; freed at close.
    QList<QByteArray> *FicheCopiee() const { return m_ficheCopiee.get(); }

    QLabel *hintPanel() const { return m_hintPanel; }
    QLabel *clockPanel() const { return m_clockPanel; }

    // Menu and tool bar handlers.
    void Nouveau1Click();
    void OpenItemClick();
    void SaveItemClick();
    void Enregistrersous1Click();
    void Importer1Click();
    void Exporter1Click();
    void ExitItemClick();
    void Annuler1Click();
    void Rtablir1Click();
    void Copier1Click();
    void Coller1Click();
    void Rechercher1Click();
    void Continuer1Click();
    void Remplacer1Click();
    void Fiche1Click();
    void Liste1Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void Ajouterfiche1Click();
    void Supprimerfiche1Click();
    void Trier1Click();
    void Calendrier1Click();
    void Horloge1Click();
    void Calculatrice1Click();
    void Euroconversion1Click();
    void Blocnotes1Click();
    void About1Click();
    void Timer1Timer();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Command;

    void createMenu();
    void createSpeedPanel(QWidget *central);
    void createStatusBar();
    // The hint panel 100 pixels narrower than the window.
    void fitHintPanel();
    void FormShow();
    void FormClose();
    void showModal(QDialog *window);
    // Runs one card window operation under the standard error box.
    void runOnFiche(const std::function<void()> &operation);
    void updateTitle();
    // The view marks: exactly one of Fiche1 and Liste1 carries it.
    void markView(bool fiche);
    // "Annuler" and "Rétablir" name the change they would take, and are
    // enabled only when there is one.
    void updateUndoItems();

    QAction *Annuler1 = nullptr;
    QAction *Rtablir1 = nullptr;
    QAction *Fiche1 = nullptr;
    QAction *Liste1 = nullptr;
    FileDialog *OpenDialog = nullptr;
    QMdiArea *m_mdiArea = nullptr;
    QMdiSubWindow *m_ficheWindow = nullptr;
    TFiche *m_fiche = nullptr;
    TAboutBox *m_about = nullptr;
    DeskTools m_tools;
    QLabel *m_hintPanel = nullptr;
    QLabel *m_clockPanel = nullptr;
    QTimer *m_timer = nullptr;
    QList<QAction *> m_actionsAfterValide;
    QList<QToolButton *> m_buttonsAfterValide;
    std::unique_ptr<QList<QByteArray>> m_ficheCopiee;
    std::function<void()> m_pendingCreation;
    bool m_shownOnce = false;
};
