#include "TCrefiche.h"

#include "DesignGraphics.h"
#include "DesignerPictures.h"
#include "SurfaceShape.h"
#include "TCreEdt.h"
#include "TCreImg.h"
#include "TCreLbl.h"
#include "TCreLig.h"
#include "TCreRec.h"
#include "cardfile/MaskGraphics.h"
#include "cardfile/MaskImage.h"
#include "cardfile/MaskLabel.h"
#include "cardfile/TFiche.h"
#include "common/ColorDialog.h"
#include "common/CorvaneError.h"
#include "common/ErrorBox.h"
#include "common/FileDialog.h"
#include "common/Fonts.h"
#include "common/MessageBox.h"
#include "common/ModalWindow.h"
#include "common/PictureLoader.h"
#include "common/Win1252.h"
#include "common/WindowLook.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

#include <memory>

namespace {

const int kBandHeight = 33;
const char kPictureFilter[]
    = "Tout (*.gif;*.bmp;*.ico;*.emf;*.wmf)|*.gif;*.bmp;*.ico;*.emf;*.wmf|GIF Image (*.gif)|*.gif|"
      "Bitmaps (*.bmp)|*.bmp|Icônes (*.ico)|*.ico|MétaFichiers améliorés (*.emf)|*.emf|"
      "MetaFichiers (*.wmf)|*.wmf";
// The button face of the card window, the surface's first colour.
const QColor kButtonFace(0xC0, 0xC0, 0xC0);

// The dotted frame over a pressed element; the mouse goes through it.
class DottedFrame : public QWidget
{
public:
    explicit DottedFrame(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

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
    : QDialog(parent, WindowLook::FixedDialog), m_surface(TFiche::ownPartNames())
{
    setObjectName(QStringLiteral("Crefiche"));
    setWindowTitle(QStringLiteral("Création du fichier"));
    setFont(Fonts::pixelFont(QStringLiteral("MS Sans Serif"), 13));
    m_background = kButtonFace;
    WindowLook::fillBackground(this, m_background);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    WindowLook::fillBackground(Panel1, kButtonFace);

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
    Cadre->hide();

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
    // The platform window tells its frame once it exists, on some platforms
    // only once it has been shown.
    create();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    setFixedSize(std::max(1, width - frame.left() - frame.right()),
        std::max(1, height - frame.top() - frame.bottom()));
    move(left, top);
    m_outerSize = QSize(width, height);
}

QSize TCrefiche::outerSize() const
{
    // As placed, even where the platform tells the frame only later.
    return m_outerSize.isValid() ? m_outerSize : frameGeometry().size();
}

void TCrefiche::InitN()
{
    endPress();
    clearViews();
    m_surface.clear();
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
        if (auto *button = qobject_cast<QAbstractButton *>(focusWidget()))
            button->click();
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
        auto *label = new MaskLabel(this);
        label->setFont(DesignGraphics::surfaceFont(e.font));
        label->setTextColor(DesignGraphics::colour(e.font.colour, palette()));
        label->setText(Win1252::toUnicode(e.text));
        label->setAccessibleName(label->text());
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
        auto *shape = new SurfaceShape(e.genre == GenreElement::Ligne, this);
        shape->setAccessibleName(
            e.genre == GenreElement::Ligne ? QStringLiteral("Ligne") : QStringLiteral("Rectangle"));
        shape->setThickness(e.thickness);
        shape->resize(e.width, e.height);
        return shape;
    }
    case GenreElement::Image:
    case GenreElement::ChampImage: {
        auto *picture = new MaskImage(this);
        picture->setAccessibleName(e.genre == GenreElement::Image ? QStringLiteral("Image")
                                                                  : QStringLiteral("Champ image"));
        picture->resize(e.width, e.height);
        // A picture shows as loaded, an icon with its own transparency.
        if (e.genre == GenreElement::Image)
            picture->setImage(image.isNull() ? MaskGraphics::toImage(e.picture) : image);
        return picture;
    }
    }
    return nullptr;
}

void TCrefiche::addElement(DesignElement element, const QImage &image)
{
    std::unique_ptr<QWidget> view(makeView(element, image));
    QString message;
    switch (m_surface.add(element, outerSize(), &message)) {
    case DesignSurface::Outcome::Refused:
        MessageBox::error(this, message);
        return;
    case DesignSurface::Outcome::Ignored:
        return;
    case DesignSurface::Outcome::Done:
        break;
    }
    const DesignElement &added = m_surface.Elements().constLast();
    view->move(added.x, added.y);
    view->installEventFilter(this);
    view->show();
    m_views.append(view.release());
    restack();
}

void TCrefiche::changeElement(int index, DesignElement element, const QImage &image)
{
    std::unique_ptr<QWidget> view(makeView(element, image));
    QString message;
    switch (m_surface.change(index, element, &message)) {
    case DesignSurface::Outcome::Refused:
        MessageBox::error(this, message);
        return;
    case DesignSurface::Outcome::Ignored:
        return;
    case DesignSurface::Outcome::Done:
        break;
    }
    const DesignElement &changed = m_surface.Elements().at(index);
    view->move(changed.x, changed.y);
    view->installEventFilter(this);
    view->show();
    delete std::exchange(m_views[index], view.release());
    restack();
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
    Cadre->raise();
}

bool TCrefiche::choosePicture(DesignElement &element, QImage &image)
{
    const QString path = OpenPictureDialog1->exec(this);
    if (path.isEmpty())
        return false;
    image = PictureLoader::load(path);
    element.genre = GenreElement::Image;
    element.width = image.width();
    element.height = image.height();
    element.picture = MaskPicture();
    // The size is checked before the pixels are taken.
    QString message;
    if (m_surface.check(element, -1, &message) == DesignSurface::Outcome::Refused) {
        MessageBox::error(this, message);
        return false;
    }
    element.picture = MaskGraphics::fromImage(image, image.width(), image.height());
    return true;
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
    TCreLbl *dialog = m_dialogs.lbl;
    dialog->Init(QString(), DesignGraphics::fromPixelFont(font(), DesignFont().colour));
    ModalWindow::exec(dialog);
    DesignElement e;
    e.genre = GenreElement::Libelle;
    QString text;
    dialog->Result(text, e.font);
    if (text.isEmpty())
        return;
    e.text = Win1252::fromUnicode(text);
    addElement(e);
}

void TCrefiche::SpeedButton3Click()
{
    DesignElement e;
    QImage image;
    if (choosePicture(e, image))
        addElement(e, image);
}

void TCrefiche::SpeedButton4Click()
{
    TCreLig *dialog = m_dialogs.lig;
    dialog->Init(0, 400, 1);
    ModalWindow::exec(dialog);
    int orientation = 0, length = 400, thickness = 1;
    dialog->Result(orientation, length, thickness);
    if (orientation < 0)
        return;
    DesignElement e;
    e.genre = GenreElement::Ligne;
    e.width = orientation == 0 ? length : thickness;
    e.height = orientation == 0 ? thickness : length;
    addElement(e);
}

void TCrefiche::SpeedButton5Click()
{
    TCreRec *dialog = m_dialogs.rec;
    dialog->Init(1, 300, 100);
    ModalWindow::exec(dialog);
    DesignElement e;
    e.genre = GenreElement::Rectangle;
    dialog->Result(e.thickness, e.width, e.height);
    if (e.thickness < 0)
        return;
    addElement(e);
}

void TCrefiche::SpeedButton6Click()
{
    QString message;
    if (!m_surface.takeFieldNumber(&message)) {
        MessageBox::information(this, message);
        return;
    }
    TCreEdt *dialog = m_dialogs.edt;
    dialog->Init(Win1252::toUnicode(m_surface.proposedName()), 160);
    ModalWindow::exec(dialog);
    QString name;
    DesignElement e;
    e.genre = GenreElement::ChampTexte;
    e.width = 160;
    dialog->Result(name, e.width);
    if (name.isEmpty())
        return;
    e.text = Win1252::fromUnicode(name);
    addElement(e);
}

void TCrefiche::SpeedButton7Click()
{
    QString message;
    if (!m_surface.takeFieldNumber(&message)) {
        MessageBox::information(this, message);
        return;
    }
    TCreImg *dialog = m_dialogs.img;
    dialog->Init(100, 100);
    ModalWindow::exec(dialog);
    DesignElement e;
    e.genre = GenreElement::ChampImage;
    e.height = 100;
    dialog->Result(e.width, e.height);
    addElement(e);
}

// --- Changing and deleting ----------------------------------------------------

void TCrefiche::Modifier1Click()
{
    const int index = m_popupTarget;
    endPress();
    if (index < 0 || index >= m_views.size())
        return;
    DesignElement e = m_surface.Elements().at(index);
    QImage image;
    switch (e.genre) {
    case GenreElement::Libelle: {
        TCreLbl *dialog = m_dialogs.lbl;
        dialog->Init(Win1252::toUnicode(e.text), e.font);
        ModalWindow::exec(dialog);
        QString text;
        dialog->Result(text, e.font);
        if (text.isEmpty())
            return;
        e.text = Win1252::fromUnicode(text);
        break;
    }
    case GenreElement::Ligne: {
        TCreLig *dialog = m_dialogs.lig;
        const bool horizontal = e.width > e.height;
        int orientation = horizontal ? 0 : 1;
        int length = horizontal ? e.width : e.height;
        int thickness = horizontal ? e.height : e.width;
        dialog->Init(orientation, length, thickness);
        ModalWindow::exec(dialog);
        dialog->Result(orientation, length, thickness);
        if (orientation < 0)
            return;
        e.width = orientation == 0 ? length : thickness;
        e.height = orientation == 0 ? thickness : length;
        break;
    }
    case GenreElement::Rectangle: {
        TCreRec *dialog = m_dialogs.rec;
        dialog->Init(e.thickness, e.width, e.height);
        ModalWindow::exec(dialog);
        int thickness = e.thickness;
        dialog->Result(thickness, e.width, e.height);
        if (thickness < 0)
            return;
        e.thickness = thickness;
        break;
    }
    case GenreElement::Image:
        if (!choosePicture(e, image))
            return;
        break;
    case GenreElement::ChampTexte: {
        TCreEdt *dialog = m_dialogs.edt;
        dialog->Init(Win1252::toUnicode(e.text), e.width);
        ModalWindow::exec(dialog);
        QString name;
        dialog->Result(name, e.width);
        if (name.isEmpty())
            return;
        e.text = Win1252::fromUnicode(name);
        break;
    }
    case GenreElement::ChampImage: {
        TCreImg *dialog = m_dialogs.img;
        dialog->Init(e.width, e.height);
        ModalWindow::exec(dialog);
        dialog->Result(e.width, e.height);
        break;
    }
    }
    changeElement(index, e, image);
}

void TCrefiche::Supprimer1Click()
{
    const int index = std::exchange(m_popupTarget, -1);
    endPress();
    if (index < 0 || index >= m_views.size())
        return;
    delete m_views.takeAt(index);
    m_surface.remove(index);
}

// --- Press, drag and release --------------------------------------------------

bool TCrefiche::eventFilter(QObject *watched, QEvent *event)
{
    auto *view = qobject_cast<QWidget *>(watched);
    if (!view || !m_views.contains(view))
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        FormMouseDown(view, mouse->button(), mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseMove:
        FormMouseMove(view, static_cast<QMouseEvent *>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        FormMouseUp(view, mouse->button());
        if (mouse->button() == Qt::RightButton)
            showPopup(m_popupTarget, mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::ContextMenu:
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void TCrefiche::FormMouseDown(QWidget *view, Qt::MouseButton button, QPoint point)
{
    const int index = int(m_views.indexOf(view));
    m_surface.press(index, point);
    if (button == Qt::RightButton)
        m_popupTarget = index;
    if (index < 0)
        return;
    Cadre->setGeometry(view->geometry());
    Cadre->show();
    Cadre->raise();
    view->setCursor(Qt::CrossCursor);
    setCursor(Qt::CrossCursor);
}

void TCrefiche::FormMouseMove(QWidget *view, QPoint point)
{
    if (!m_surface.Deplacement() || !m_surface.drag(view->mapTo(this, point)))
        return;
    const DesignElement &e = m_surface.Elements().at(m_surface.Selection());
    m_views.at(m_surface.Selection())->move(e.x, e.y);
    Cadre->move(e.x, e.y);
}

void TCrefiche::FormMouseUp(QWidget *, Qt::MouseButton)
{
    endPress();
}

void TCrefiche::endPress()
{
    m_surface.release();
    if (Cadre)
        Cadre->hide();
    unsetCursor();
    const int selection = m_surface.Selection();
    if (selection >= 0 && selection < m_views.size())
        m_views.at(selection)->unsetCursor();
}

void TCrefiche::mousePressEvent(QMouseEvent *event)
{
    // A press on the bare surface or the band does nothing but tell the
    // popup menu that no element is meant.
    if (event->button() == Qt::RightButton)
        m_popupTarget = -1;
    QDialog::mousePressEvent(event);
}

void TCrefiche::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        showPopup(m_popupTarget, event->globalPosition().toPoint());
    QDialog::mouseReleaseEvent(event);
}

void TCrefiche::showPopup(int target, const QPoint &globalPos)
{
    m_popupTarget = target;
    PopupMenu1->popup(globalPos);
}
