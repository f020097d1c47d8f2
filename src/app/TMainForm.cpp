// The main window's making, showing and closing; its bars are made in
// TMainFormBars.cpp, its commands run in TMainFormCommands.cpp.
#include "TMainForm.h"

#include "Pictures.h"
#include "cardwindow/TFiche.h"
#include "common/ErrorBox.h"
#include "common/FileDialog.h"
#include "common/SystemClock.h"
#include "common/TimeText.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Corvane"));
    setWindowIcon(Pictures::windowIcon());
    // 544 × 431, less the 10 pixels of width FormShow takes off; it only
    // matters once the maximised window is restored.
    resize(534, 431);
    m_ficheCopiee = std::make_unique<QList<QByteArray>>();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    createMenu();
    createSpeedPanel(central);
    m_mdiArea = new QMdiArea(central);
    m_mdiArea->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(m_mdiArea, 1);
    createStatusBar();

    OpenDialog = new FileDialog(this, QStringLiteral("OpenDialog"), FileDialog::Open,
        QStringLiteral("Fichiers Corvane (*.gwf)|*.gwf"), QStringLiteral("gwf"));

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    m_timer->start();
}

TMainForm::~TMainForm()
{
    // The card window goes with the children, after this object's members:
    // nothing it says while it goes may reach them.
    if (m_fiche)
        disconnect(m_fiche, nullptr, this, nullptr);
}

void TMainForm::setFiche(TFiche *fiche)
{
    m_fiche = fiche;
    m_ficheWindow = m_mdiArea->addSubWindow(fiche, Qt::SubWindow | Qt::FramelessWindowHint);
    m_ficheWindow->setObjectName(QStringLiteral("FicheWindow"));
    // No system menu, so no keyboard shortcut closes, moves or restores the
    // card window: it lives as long as the main window.
    m_ficheWindow->setSystemMenu(nullptr);
    m_ficheWindow->showMaximized();
    connect(fiche, &QWidget::windowTitleChanged, this, &TMainForm::updateTitle);
    connect(fiche, &TFiche::historyChanged, this, &TMainForm::updateUndoItems);
    updateTitle();
    updateUndoItems();
}

void TMainForm::updateTitle()
{
    // Windows shows a maximised MDI child's caption beside the frame's.
    if (m_fiche)
        setWindowTitle(QStringLiteral("Corvane - [%1]").arg(m_fiche->windowTitle()));
}

void TMainForm::createAfterFirstPaint(std::function<void()> create)
{
    m_pendingCreation = std::move(create);
}

void TMainForm::createPendingWindows()
{
    if (auto create = std::exchange(m_pendingCreation, nullptr))
        create();
}

void TMainForm::showModal(QDialog *window)
{
    ErrorBox::guard(this, [&] {
        if (window)
            window->exec();
    });
}

void TMainForm::Valide()
{
    for (QAction *a : std::as_const(m_actionsAfterValide))
        a->setEnabled(true);
    for (QToolButton *b : std::as_const(m_buttonsAfterValide))
        b->setEnabled(true);
}

void TMainForm::ShowHint(const QString &hint)
{
    m_hintPanel->setText(hint);
}

bool TMainForm::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // The window is painted while its first exposure is handled; what is
    // queued from here runs once that is done.
    if (watched == windowHandle() && event->type() == QEvent::Expose
        && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &TMainForm::createPendingWindows, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (m_pendingCreation && windowHandle())
            windowHandle()->installEventFilter(this);
        FormShow();
    }
}

void TMainForm::FormShow()
{
    fitHintPanel();
    RepertoireInitial = QDir::currentPath();
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_shownOnce)
        fitHintPanel();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // The card window is asked first, as an MDI child is: it may refuse (its
    // question about unsaved changes answered "Annuler"), and then nothing
    // closes and nothing is freed.
    if (m_fiche) {
        QCloseEvent query;
        QCoreApplication::sendEvent(m_fiche, &query);
        if (!query.isAccepted()) {
            event->ignore();
            return;
        }
    }
    FormClose();
    event->accept();
}

void TMainForm::FormClose()
{
    // A start directory that has gone away must not keep the program open.
    if (!RepertoireInitial.isEmpty())
        QDir::setCurrent(RepertoireInitial);
    m_ficheCopiee.reset();
}

void TMainForm::Timer1Timer()
{
    m_clockPanel->setText(TimeText::time(SystemClock::current().now().time()));
}
