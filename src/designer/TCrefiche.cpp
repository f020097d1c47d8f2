#include "TCrefiche.h"

#include "DesignGraphics.h"
#include "DesignerPictures.h"
#include "SurfaceDecor.h"
#include "cardfile/MaskDescription.h"
#include "common/ColorDialog.h"
#include "common/CorvaneError.h"
#include "common/DialogBase.h"
#include "common/ErrorBox.h"
#include "common/FileDialog.h"
#include "common/MessageBox.h"
#include "common/Win1252.h"
#include "common/WindowFrame.h"
#include "common/WindowLook.h"
#include "maskview/MaskGraphics.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

const int kBandHeight = 33;
const char kPictureFilter[]
    = "Tout (*.gif;*.bmp;*.ico;*.emf;*.wmf)|*.gif;*.bmp;*.ico;*.emf;*.wmf|GIF Image (*.gif)|*.gif|"
      "Bitmaps (*.bmp)|*.bmp|Icônes (*.ico)|*.ico|MétaFichiers améliorés (*.emf)|*.emf|"
      "MetaFichiers (*.wmf)|*.wmf";

// A thin dotted outline: the frame over a pressed element, and an image
// field, which shows nothing else on the surface.
class DottedFrame : public QWidget
{
public:
    explicit DottedFrame(QWidget *parent) : QWidget(parent) { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

TCrefiche::TCrefiche(QWidget *parent)
    : QDialog(parent, WindowLook::FixedDialog), m_surface(MaskDescription::reservedNames())
{
    setObjectName(QStringLiteral("Crefiche"));
    setWindowTitle(QStringLiteral("Création du fichier"));
    setFont(WindowLook::dialogFont(13));
    m_background = WindowLook::Silver;
    WindowLook::fillBackground(this, m_background);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    WindowLook::fillBackground(Panel1, WindowLook::Silver);

    struct Tool
    {
        int left;
        const char *hint;
        void (TCrefiche::*handler)();
        int picture; // a DesignerPictures::Tool, or -1 for the caption "----"
    };
    const Tool tools[] = {
        { 10, "Couleur de fond", &TCrefiche::SpeedButton1Click, DesignerPictures::Background },
        { 35, "Libellé", &TCrefiche::SpeedButton2Click, DesignerPictures::Label },
        { 60, "Image", &TCrefiche::SpeedButton3Click, DesignerPictures::Picture },
        { 85, "Ligne", &TCrefiche::SpeedButton4Click, -1 },
        { 110, "Rectangle", &TCrefiche::SpeedButton5Click, DesignerPictures::Rectangle },
        { 142, "Champ texte", &TCrefiche::SpeedButton6Click, DesignerPictures::TextField },
        { 167, "Champ image", &TCrefiche::SpeedButton7Click, DesignerPictures::ImageField },
    };
    for (int i = 0; i < int(std::size(tools)); ++i) {
        const Tool &t = tools[i];
        QToolButton *b = addTool(
            QStringLiteral("SpeedButton%1").arg(i + 1), t.left, QString::fromUtf8(t.hint));
        if (t.picture < 0)
            b->setText(QStringLiteral("----"));
        else
            b->setIcon(DesignerPictures::tool(DesignerPictures::Tool(t.picture)));
        const auto handler = t.handler;
        connect(b, &QToolButton::clicked, this,
            [this, handler] { ErrorBox::guard(this, [&] { (this->*handler)(); }); });
    }

    Bevel1 = new QFrame(Panel1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    Bevel1->setGeometry(137, 1, 1, 31);

    Button1 = new QPushButton(QStringLiteral("Fermer"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    Button1->resize(75, 25);
    connect(Button1, &QPushButton::clicked, this, &TCrefiche::Button1Click);

    ColorDialog1 = new ColorDialog(this, QStringLiteral("ColorDialog1"));
    OpenPictureDialog1 = new FileDialog(this, QStringLiteral("OpenPictureDialog1"),
        FileDialog::Open, QString::fromUtf8(kPictureFilter));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const struct
    {
        const char *name;
        const char *caption;
        void (TCrefiche::*handler)();
    } items[] = {
        { "Modifier1", "Modifier", &TCrefiche::Modifier1Click },
        { "Supprimer1", "Supprimer", &TCrefiche::Supprimer1Click },
    };
    for (const auto &item : items) {
        QAction *a = PopupMenu1->addAction(QString::fromUtf8(item.caption));
        a->setObjectName(QString::fromUtf8(item.name));
        a->setStatusTip(a->text());
        a->setToolTip(a->text());
        const auto handler = item.handler;
        connect(a, &QAction::triggered, this,
            [this, handler] { ErrorBox::guard(this, [&] { (this->*handler)(); }); });
    }

    Cadre = new DottedFrame(this);
    Cadre->setObjectName(QStringLiteral("Cadre"));
    Cadre->setAttribute(Qt::WA_TransparentForMouseEvents);
    Cadre->hide();

    Panel1->installEventFilter(this);
    addHistoryKeys();

    resize(640, 480);
}

TCrefiche::~TCrefiche()
{
    clearViews();
}

QToolButton *TCrefiche::addTool(const QString &name, int left, const QString &hint)
{
    auto *b = new QToolButton(Panel1);
    b->setObjectName(name);
    b->setAutoRaise(true);
    // Reached with Tab and pressed with Space or Enter; a click leaves the
    // focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    b->setGeometry(left, 4, 25, 25);
    b->setIconSize(QSize(16, 16));
    b->setToolTip(hint);
    b->setStatusTip(hint);
    // The tools show pictures, so their hints name them.
    b->setAccessibleName(hint);
    b->setAccessibleDescription(hint);
    m_tools.append(b);
    return b;
}

void TCrefiche::place(int left, int top, int width, int height)
{
    m_outer = QRect(left, top, width, height);
    // The window manager sizes the frame for the window as it will show,
    // fixed size included.
    create();
    setFixedSize(WindowFrame::clientGeometry(m_outer, m_frame).size());
    m_frame = WindowFrame::margins(this);
    applyOuter();
}

void TCrefiche::applyOuter()
{
    const QRect client = WindowFrame::clientGeometry(m_outer, m_frame);
    setFixedSize(client.size());
    // The client area placed, not the frame: before the first showing the
    // platform does not know the frame yet.
    setGeometry(client);
}

void TCrefiche::keepOuter()
{
    if (!isVisible() || !m_outer.isValid())
        return;
    // No frame at all is what a platform tells until the window manager has
    // framed the window.
    const QMargins frame = WindowFrame::margins(this);
    if (frame.isNull() || frame == m_frame)
        return;
    m_frame = frame;
    applyOuter();
}

bool TCrefiche::event(QEvent *event)
{
    const bool done = QDialog::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        keepOuter();
        break;
    default:
        break;
    }
    return done;
}

QSize TCrefiche::outerSize() const
{
    // As placed, even where the platform tells the frame only later.
    return m_outer.isValid() ? m_outer.size() : frameGeometry().size();
}

void TCrefiche::InitN()
{
    endPress();
    clearViews();
    m_surface.clear();
    m_history.clear();
    m_popupTarget = -1;
}

void TCrefiche::Result(QList<QByteArray> &masque)
{
    masque.clear();
    QString error;
    // Every element was checked as it reached the surface; a refusal here
    // would be a fault, not the user's.
    if (!m_surface.write(&masque, &error))
        throw CorvaneError(error);
    InitN();
}

void TCrefiche::clearViews()
{
    const QList<QWidget *> views = std::exchange(m_views, {});
    for (QWidget *view : views)
        delete view;
}

void TCrefiche::FormShow()
{
    Button1->move(outerSize().width() - 120, 4);
    Button1->setFocus();
    m_surface.startShowing();
}

void TCrefiche::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TCrefiche::hideEvent(QHideEvent *event)
{
    // The history lives while the designer is open.
    if (!event->spontaneous()) {
        endPress();
        m_history.clear();
    }
    QDialog::hideEvent(event);
}

void TCrefiche::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Panel1->setGeometry(0, 0, width(), kBandHeight);
}

void TCrefiche::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Only "Fermer" and the close box end the design.
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter clicks the focused tool or "Fermer", and nothing else.
        DialogBase::clickFocusedButton(this, event);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TCrefiche::Button1Click()
{
    close();
}

// --- Elements on the surface ------------------------------------------------

QWidget *TCrefiche::makeView(DesignElement &e, const QImage &image)
{
    switch (e.genre) {
    case GenreElement::Libelle: {
        // Measured as the card page measures it, in the surface's font
        // where the label's leaves a value open.
        auto *label = new SurfaceDecor(MaskDecor::label(QPoint(), Win1252::toUnicode(e.text),
                                           DesignGraphics::surfaceFont(e.font).resolve(font()),
                                           DesignGraphics::colour(e.font.colour, palette())),
            this);
        label->setAccessibleName(label->decor().text);
        e.width = label->width();
        e.height = label->height();
        return label;
    }
    case GenreElement::ChampTexte: {
        auto *edit = new QLineEdit(this);
        edit->setText(Win1252::toUnicode(e.text));
        edit->setCursorPosition(0);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        e.height = edit->sizeHint().height();
        edit->resize(e.width, e.height);
        return edit;
    }
    case GenreElement::Ligne:
    case GenreElement::Rectangle: {
        const bool line = e.genre == GenreElement::Ligne;
        auto *shape = new SurfaceDecor(
            MaskDecor::shape(QRect(0, 0, e.width, e.height), line, e.thickness), this);
        shape->setAccessibleName(line ? QStringLiteral("Ligne") : QStringLiteral("Rectangle"));
        return shape;
    }
    case GenreElement::Image: {
        // A picture shows as loaded, an icon with its own transparency.
        auto *picture = new SurfaceDecor(
            MaskDecor::picture(QRect(0, 0, e.width, e.height),
                image.isNull() ? MaskGraphics::toImage(e.picture) : image, false),
            this);
        picture->setAccessibleName(QStringLiteral("Image"));
        return picture;
    }
    case GenreElement::ChampImage: {
        // Outlined here only, so that it can be found, pressed and moved;
        // the card page shows an empty image field as nothing.
        auto *field = new DottedFrame(this);
        field->setAccessibleName(QStringLiteral("Champ image"));
        field->resize(e.width, e.height);
        return field;
    }
    }
    return nullptr;
}

void TCrefiche::restack()
{
    // Later elements lie over earlier ones; text fields over all of them.
    for (QWidget *view : std::as_const(m_views))
        view->raise();
    for (QWidget *view : std::as_const(m_views)) {
        if (qobject_cast<QLineEdit *>(view))
            view->raise();
    }
    // Elements may lie under the band; its tools always take their clicks.
    Panel1->raise();
    Cadre->raise();
}

// --- The tools ----------------------------------------------------------------

void TCrefiche::SpeedButton1Click()
{
    const QColor chosen = ColorDialog1->exec(this, m_background);
    if (!chosen.isValid())
        return;
    m_background = chosen;
    WindowLook::fillBackground(this, m_background);
}

void TCrefiche::SpeedButton2Click()
{
    DesignElement e;
    e.genre = GenreElement::Libelle;
    e.font = DesignGraphics::fromPixelFont(font(), DesignFont().colour);
    editElement(e, -1);
}

void TCrefiche::SpeedButton3Click()
{
    DesignElement e;
    e.genre = GenreElement::Image;
    editElement(e, -1);
}

void TCrefiche::SpeedButton4Click()
{
    DesignElement e;
    e.genre = GenreElement::Ligne;
    e.width = 400;
    e.height = 1;
    editElement(e, -1);
}

void TCrefiche::SpeedButton5Click()
{
    DesignElement e;
    e.genre = GenreElement::Rectangle;
    e.thickness = 1;
    e.width = 300;
    e.height = 100;
    editElement(e, -1);
}

void TCrefiche::SpeedButton6Click()
{
    QString message;
    if (!m_surface.takeFieldNumber(&message)) {
        MessageBox::information(this, message);
        return;
    }
    DesignElement e;
    e.genre = GenreElement::ChampTexte;
    e.text = m_surface.proposedName();
    e.width = 160;
    editElement(e, -1);
}

void TCrefiche::SpeedButton7Click()
{
    QString message;
    if (!m_surface.takeFieldNumber(&message)) {
        MessageBox::information(this, message);
        return;
    }
    DesignElement e;
    e.genre = GenreElement::ChampImage;
    e.width = 100;
    e.height = 100;
    editElement(e, -1);
}

// --- Changing and deleting ----------------------------------------------------

void TCrefiche::Modifier1Click()
{
    const int index = m_popupTarget;
    endPress();
    if (index < 0 || index >= m_views.size())
        return;
    editElement(m_surface.Elements().at(index), index);
}

void TCrefiche::Supprimer1Click()
{
    const int index = std::exchange(m_popupTarget, -1);
    endPress();
    if (index < 0 || index >= m_views.size())
        return;
    m_history.removed(index, m_surface.Elements().at(index), lookOf(index));
    delete m_views.takeAt(index);
    m_surface.remove(index);
}
