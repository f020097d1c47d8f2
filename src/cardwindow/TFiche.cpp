#include "TFiche.h"

#include "MaskAccessible.h"
#include "cardfile/RecordModel.h"
#include "common/ErrorBox.h"
#include "common/FileDialog.h"
#include "common/Fonts.h"
#include "common/WindowLook.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace {

const char kCardFilter[] = "Fichiers Corvane (*.gwf)|*.gwf";
const char kTextFilter[] = "Texte + tabulation (*.txt)|*.txt|Texte + point virgule (*.csv)|*.csv";
const char kPictureFilter[]
    = "Tout (*.gif;*.bmp;*.ico;*.emf;*.wmf)|*.gif;*.bmp;*.ico;*.emf;*.wmf|GIF Image (*.gif)|*.gif|"
      "Bitmaps (*.bmp)|*.bmp|Icônes (*.ico)|*.ico|MétaFichiers améliorés (*.emf)|*.emf|"
      "MetaFichiers (*.wmf)|*.wmf";

const int kRowHeight = 24;

} // namespace

TFiche::TFiche(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Fiche"));
    setWindowTitle(QStringLiteral("Fiche"));
    setFont(Fonts::pixelFont(QStringLiteral("MS Sans Serif"), 13));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, WindowLook::Silver);
    setPalette(pal);

    // A screen reader reads the card page's labels and fields.
    MaskAccessible::install();
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new MaskPage;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    // A click on the card page gives the window the focus, so the page keys
    // work on a card without text fields too.
    TabSheet1->setFocusPolicy(Qt::ClickFocus);
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addWidget(TabSheet1);
    PageControl1->addWidget(TabSheet2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);

    m_model = new RecordModel(&m_card.StringGrid1, this);
    StringGrid1 = new RecordGrid(TabSheet2);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setShowGrid(true);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
        | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    StringGrid1->setWordWrap(false);
    // Every row has the same fixed height, so painting and scrolling cost only
    // the visible rows.
    QHeaderView *rows = StringGrid1->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(kRowHeight);
    rows->setMinimumSectionSize(kRowHeight);
    rows->setFixedWidth(RecordStore::FixedColWidth);
    rows->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QHeaderView *cols = StringGrid1->horizontalHeader();
    cols->setSectionResizeMode(QHeaderView::Interactive);
    cols->setDefaultSectionSize(RecordStore::DefaultColWidth);
    cols->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cols->setHighlightSections(false);
    rows->setHighlightSections(false);
    // The fixed row and column only label and size: a click there neither
    // selects nor moves the current cell.
    cols->setSectionsClickable(false);
    rows->setSectionsClickable(false);
    StringGrid1->setCornerButtonEnabled(false);
    // The headers are set up before the model comes, so its 16383 rows are
    // laid out once, at their final height.
    StringGrid1->setModel(m_model);
    auto *gridLayout = new QVBoxLayout(TabSheet2);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(StringGrid1);

    connect(cols, &QHeaderView::sectionResized, this,
        [this](int section, int, int size) { store().setColWidth(section + 1, size); });
    connect(m_model, &QAbstractItemModel::modelReset, this, &TFiche::applyColumnWidths);
    connect(m_model, &RecordModel::currentCellMoved, this, &TFiche::followCurrentCell);
    connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &current) {
            if (!current.isValid())
                return;
            store().setRow(RecordModel::storeRow(current));
            store().setCol(RecordModel::storeCol(current));
        });

    SaveDialog1 = new FileDialog(this, QStringLiteral("SaveDialog1"), FileDialog::Save,
        QString::fromUtf8(kCardFilter), QStringLiteral("gwf"));
    OpenDialog1 = new FileDialog(
        this, QStringLiteral("OpenDialog1"), FileDialog::Open, QString::fromUtf8(kTextFilter));
    SaveDialog2 = new FileDialog(
        this, QStringLiteral("SaveDialog2"), FileDialog::Save, QString::fromUtf8(kTextFilter));
    OpenPictureDialog1 = new FileDialog(this, QStringLiteral("OpenPictureDialog1"),
        FileDialog::Open, QString::fromUtf8(kPictureFilter));

    connect(this, &TFiche::precedentRequested, this,
        [this] { ErrorBox::guard(this, [this] { Precedent(); }); });
    connect(this, &TFiche::suivantRequested, this,
        [this] { ErrorBox::guard(this, [this] { Suivant(); }); });

    watchGridTyping();
    applyColumnWidths();
    // The window is built on the list page; FormShow turns to the card page.
    PageControl1->setCurrentWidget(TabSheet2);
}

TFiche::~TFiche()
{
    Raz();
    // The grid and its model read the store, a member that is gone by the time
    // QWidget's destructor deletes the children: they go first.
    delete PageControl1;
    PageControl1 = nullptr;
    StringGrid1 = nullptr;
    delete m_model;
    m_model = nullptr;
}

void TFiche::Raz()
{
    // The page and the list forget the fields first, so they never hold a
    // destroyed control and a field losing the focus while it goes is no
    // longer handled as a field. The decorations go with the page's list.
    TabSheet1->clear();
    const QList<QWidget *> champs = std::exchange(Champs, {});
    for (QWidget *w : champs)
        delete w;
}

void TFiche::FormShow()
{
    PageControl1->setCurrentWidget(TabSheet1);
}

void TFiche::onRecords(StoreWork kind, const std::function<bool()> &work)
{
    const bool card = cardPageShowing();
    if (!card)
        StringGrid1->commitEditor();
    else if (kind != StoreWork::Drops)
        EcritFiche();
    bool showAgain = false;
    if (kind != StoreWork::Moves) {
        m_model->beginChange();
        try {
            showAgain = work();
        } catch (...) {
            m_model->endChange();
            m_model->currentMoved();
            throw;
        }
        m_model->endChange();
    } else {
        showAgain = work();
    }
    m_model->currentMoved();
    if (card && showAgain)
        LitFiche();
    emit historyChanged();
}

bool TFiche::cardPageShowing() const
{
    return PageControl1->currentWidget() == TabSheet1;
}

void TFiche::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery()) {
        // Closing lets go of the card file, and of what could be undone in it.
        clearHistory();
        event->accept();
    } else
        event->ignore();
}

void TFiche::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void TFiche::applyColumnWidths()
{
    QHeaderView *cols = StringGrid1->horizontalHeader();
    QSignalBlocker block(cols);
    for (int c = 1; c < store().colCount(); ++c)
        cols->resizeSection(c - 1, store().colWidth(c));
}

void TFiche::followCurrentCell(int col, int row)
{
    const QModelIndex index = m_model->index(row - 1, col - 1);
    if (index.isValid() && StringGrid1->currentIndex() != index) {
        StringGrid1->setCurrentIndex(index);
        if (!cardPageShowing())
            StringGrid1->scrollTo(index);
    }
}
