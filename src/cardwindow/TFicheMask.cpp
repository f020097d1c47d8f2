// The card page built from the mask, and the moves of the current record
// between its fields and the record store.
#include "TFiche.h"

#include "FieldUndo.h"
#include "MaskImage.h"
#include "MaskPage.h"
#include "cardfile/ElementMasque.h"
#include "cardfile/MaskDescription.h"
#include "cardfile/RecordModel.h"
#include "cardfile/RecordMoves.h"
#include "common/ErrorBox.h"
#include "common/FileDialog.h"
#include "common/MessageBox.h"
#include "common/Win1252.h"
#include "formats/RecordFile.h"
#include "maskview/MaskGraphics.h"
#include "pictures/PictureLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

const int kImageFieldSize = 105;
// The designer's surface and the card page are offset by these.
const int kOffsetX = 3;
const int kOffsetY = 37;

// The character a key press types, or '\0'. Enter counts; the other control
// characters (Tab, Escape, Backspace, Delete, Ctrl+letter) type nothing by
// themselves: when they do change a value, the change itself is seen (a
// field's textEdited, a cell's cellEdited).
char keyChar(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return '\r';
    const QString text = event->text();
    if (text.isEmpty() || text.front().unicode() < 0x20 || text.front().unicode() == 0x7F)
        return '\0';
    return Win1252::fromUnicode(text).front();
}

// A text box takes Ctrl+C, Ctrl+V and the like for itself before the menu
// bar sees them. A key that runs an enabled command of the window's menu bar
// is left to that command (and so types nothing); true when it is. The undo
// keys stay with a box that has typing of its own to undo or redo.
bool leaveToMenu(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (event->type() != QEvent::ShortcutOverride || !widget)
        return false;
    const QKeyCombination combination = static_cast<QKeyEvent *>(event)->keyCombination();
    // Typing of the box's own to undo or redo goes first.
    if (auto *edit = qobject_cast<QLineEdit *>(widget);
        edit && FieldUndo::keepsKey(edit, combination)) {
        event->accept();
        return false;
    }
    const QKeySequence typed(combination);
    const auto bars = widget->window()->findChildren<QMenuBar *>();
    for (const QMenuBar *bar : bars) {
        const auto menus = bar->actions();
        for (const QAction *menu : menus) {
            const auto items = menu->menu() ? menu->menu()->actions() : QList<QAction *>();
            for (const QAction *item : items) {
                if (item->isEnabled() && item->shortcuts().contains(typed)) {
                    event->ignore();
                    return true;
                }
            }
        }
    }
    return false;
}

// Hands every character typed in the grid's cell editor to the card window.
class GridTypingDelegate : public QStyledItemDelegate
{
public:
    GridTypingDelegate(TFiche *fiche) : QStyledItemDelegate(fiche), m_fiche(fiche) { }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // A cell takes as long a value as the record file reads back.
        if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            edit->setMaxLength(RecordFile::MaxValueLength);
            connect(edit, &QLineEdit::textChanged, m_fiche, &TFiche::historyChanged);
        }
        return editor;
    }

protected:
    bool eventFilter(QObject *editor, QEvent *event) override
    {
        if (leaveToMenu(editor, event)) {
            // What the cell shows is in the records before the command runs.
            emit commitData(static_cast<QWidget *>(editor));
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            auto *edit = qobject_cast<QLineEdit *>(editor);
            if (edit && FieldUndo::handle(edit, static_cast<QKeyEvent *>(event)))
                return true;
            const char c = keyChar(static_cast<QKeyEvent *>(event));
            if (c != '\0')
                m_fiche->StringGrid1KeyPress(c);
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    TFiche *m_fiche;
};

// An image field's value is only ever taken as a file of the current
// directory: anything with a folder part is no picture.
bool isBareFileName(const QByteArray &name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/')
        && !name.contains('\\') && !name.contains(':');
}

} // namespace

void TFiche::watchGridTyping()
{
    StringGrid1->setItemDelegate(new GridTypingDelegate(this));
    // Keys typed on the grid that open no editor (Enter, control characters)
    // are typed in the grid all the same.
    StringGrid1->keyOutsideEditor = [this](const QKeyEvent *key) {
        const char c = keyChar(key);
        if (c != '\0')
            StringGrid1KeyPress(c);
    };
    // A change made in a cell editor without a key (pasted from its context
    // menu) changes the records all the same (see watchGridEdits()).
    watchGridEdits();
}

void TFiche::storeCell(int col, int row, const QByteArray &value)
{
    if (m_recorder) {
        m_recorder->noteCell(col, row);
        // A free row made a record takes its number.
        m_recorder->noteCell(0, row);
    }
    store().setCell(col, row, value);
    m_model->cellChanged(col, row);
    // A value the card puts on a free row makes it a record.
    if (col > 0 && !value.isEmpty() && RecordMoves::takeRow(m_card, row))
        m_model->cellChanged(0, row);
}

bool TFiche::CreMasque(QString *error)
{
    m_card.NbChamps = 0;
    Champs.clear();
    TabSheet1->clear();

    const MaskDescription::Result mask
        = MaskDescription::read(m_card.Masque, MaskDescription::reservedNames());
    m_model->beginChange();
    for (const ElementMasque &element : mask.elements)
        buildElement(element);
    m_model->endChange();

    // Text fields lie above every label, shape and picture.
    for (QWidget *field : std::as_const(Champs)) {
        if (qobject_cast<QLineEdit *>(field))
            field->raise();
    }
    TabSheet1->finishBuilding();
    m_maskWarning = mask.warning;
    if (!mask.ok()) {
        if (error)
            *error = mask.error;
        return false;
    }
    return true;
}

// Labels, shapes and pictures are drawn by the card page itself; fields are
// controls of their own on it.
void TFiche::buildElement(const ElementMasque &e)
{
    const QPoint at(e.X - kOffsetX, e.Y - kOffsetY);
    switch (e.Genre) {
    case GenreElement::Libelle: {
        // Size 0 asks for the window's own height.
        const QFont font = MaskGraphics::labelFont(Win1252::toUnicode(e.NomPolice), e.TaillePolice,
            { e.StylePolice == 1, e.StylePolice == 3, e.StylePolice == 2, e.StylePolice == 4 },
            QFontInfo(this->font()).pixelSize());
        TabSheet1->addLabel(
            at, Win1252::toUnicode(e.Texte), font, MaskGraphics::color(e.CouleurPolice, palette()));
        break;
    }
    case GenreElement::ChampTexte: {
        auto *edit = new QLineEdit(TabSheet1);
        edit->setObjectName(Win1252::toUnicode(e.NomChamp));
        edit->clear();
        // Qt's default would cut values at 32767; the record file reads
        // values up to its own limit, and no longer ones.
        edit->setMaxLength(RecordFile::MaxValueLength);
        edit->resize(e.Largeur, edit->sizeHint().height());
        edit->installEventFilter(this);
        // Changes made without a character key (Delete, the context menu's
        // paste or cut) change the record as much as typing does.
        connect(edit, &QLineEdit::textEdited, this, [this] { m_card.FichierModifie = true; });
        // Typing not yet stored is what "Annuler" takes first.
        connect(edit, &QLineEdit::textChanged, this, &TFiche::historyChanged);
        TabSheet1->addField(edit, edit->objectName());
        addField(edit, e.NomChamp);
        edit->move(at);
        edit->show();
        break;
    }
    case GenreElement::Ligne:
    case GenreElement::Rectangle:
        TabSheet1->addShape(QRect(at, QSize(e.Largeur, e.Hauteur)), e.Genre == GenreElement::Ligne);
        break;
    case GenreElement::Image:
        // Columns the line's data did not reach are white, and drawn unless
        // white is the picture's transparent colour.
        TabSheet1->addPicture(QRect(at, QSize(e.Largeur, e.Hauteur)),
            MaskGraphics::toTransparentImage(e.Pixels),
            !e.Pixels.isNull() && e.Pixels.pixel(0, e.Pixels.height - 1) != MaskPicture::White);
        break;
    case GenreElement::ChampImage: {
        auto *field = new MaskImage(TabSheet1);
        field->resize(kImageFieldSize, kImageFieldSize);
        TabSheet1->addField(field, QStringLiteral("Image"));
        connect(field, &MaskImage::clicked, this,
            [this, field] { ErrorBox::guard(this, [&] { PictureClick(field); }); });
        addField(field, QByteArrayLiteral("Image"));
        field->move(at);
        field->show();
        break;
    }
    }
}

void TFiche::addField(QWidget *control, const QByteArray &heading)
{
    Champs.append(control);
    ++m_card.NbChamps;
    store().setColCount(m_card.NbChamps + 1);
    store().setCell(m_card.NbChamps, 0, heading);
}

void TFiche::LitFiche()
{
    const int r = store().row();
    for (int i = 0; i < Champs.size(); ++i) {
        const QByteArray value = store().cell(i + 1, r);
        if (auto *edit = qobject_cast<QLineEdit *>(Champs.at(i))) {
            edit->setText(Win1252::toUnicode(value));
            // A value longer than the field shows its start.
            edit->setCursorPosition(0);
        } else if (auto *field = qobject_cast<MaskImage *>(Champs.at(i))) {
            field->setValue(value);
            showPicture(field);
        }
    }
    if (!Champs.isEmpty() && qobject_cast<QLineEdit *>(Champs.first()) && cardPageShowing())
        Champs.first()->setFocus();
}

// Shows the picture an image field's value names, from the current directory
// only; a value that names no readable picture there shows nothing.
void TFiche::showPicture(MaskImage *field)
{
    QImage image;
    if (isBareFileName(field->value())) {
        const QString path = QDir::current().filePath(Win1252::toUnicode(field->value()));
        if (QFileInfo(path).isFile() && !PictureLoader::tryLoad(path, &image))
            image = QImage();
    }
    field->setImage(image);
}

void TFiche::EcritFiche()
{
    const int r = store().row();
    recordEntry([&] {
        for (int i = 0; i < Champs.size(); ++i) {
            if (auto *edit = qobject_cast<QLineEdit *>(Champs.at(i)))
                storeCell(i + 1, r, Win1252::fromUnicode(edit->text()));
            else if (auto *field = qobject_cast<MaskImage *>(Champs.at(i)))
                storeCell(i + 1, r, field->value());
        }
    });
}

void TFiche::EditKeyPress(QWidget *, char key)
{
    if (key != '\r')
        m_card.FichierModifie = true;
}

void TFiche::EditExit(QWidget *control)
{
    const qsizetype i = Champs.indexOf(control);
    auto *edit = qobject_cast<QLineEdit *>(control);
    if (i < 0 || !edit)
        return;
    const int r = store().row();
    recordEntry([&] {
        storeCell(0, r, QByteArray::number(r));
        storeCell(int(i) + 1, r, Win1252::fromUnicode(edit->text()));
    });
    // Leaving the last field comes back to the first.
    QWidget *first = Champs.first();
    if (i == Champs.size() - 1 && qobject_cast<QLineEdit *>(first) && first->isVisible())
        first->setFocus(Qt::TabFocusReason);
}

void TFiche::FormKeyDown(int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_PageUp)
        emit precedentRequested();
    else if (key == Qt::Key_PageDown)
        emit suivantRequested();
}

void TFiche::StringGrid1KeyPress(char)
{
    m_card.FichierModifie = true;
    if (store().row() > m_card.NbFiches) {
        if (m_recordsBeforeTyping < 0)
            m_recordsBeforeTyping = m_card.NbFiches;
        m_card.NbFiches = store().row();
    }
}

void TFiche::PictureClick(QWidget *control)
{
    const QString remembered = QDir::currentPath();
    const QString chosen = OpenPictureDialog1->exec(this);
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    if (QDir(info.absolutePath()).canonicalPath() != QDir(remembered).canonicalPath()) {
        QDir::setCurrent(remembered);
        MessageBox::information(this, QStringLiteral("L'image doit être dans le même répertoire"));
        return;
    }
    const QString name = info.fileName();
    const qsizetype i = Champs.indexOf(control);
    auto *field = qobject_cast<MaskImage *>(control);
    if (i < 0 || !field)
        return;
    // The record keeps the name in Windows-1252: a name it cannot hold would
    // name a file that does not exist.
    const QByteArray stored = Win1252::fromUnicode(name);
    if (Win1252::toUnicode(stored) != name) {
        MessageBox::information(this,
            QStringLiteral("Le nom de l'image « %1 » contient des caractères que la fiche ne "
                           "peut pas enregistrer")
                .arg(name));
        return;
    }
    QImage image;
    QString error;
    if (!PictureLoader::tryLoad(name, &image, &error)) {
        MessageBox::error(this, error);
        return;
    }
    field->setImage(image);
    field->setValue(stored);
    const int r = store().row();
    recordEntry([&] {
        storeCell(0, r, QByteArray::number(r));
        storeCell(int(i) + 1, r, field->value());
    });
    m_card.FichierModifie = true;
}

bool TFiche::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (!field || !Champs.contains(field))
        return QWidget::eventFilter(watched, event);
    if (leaveToMenu(field, event))
        return true;

    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (FieldUndo::handle(field, key))
            return true;
        FormKeyDown(key->key(), key->modifiers());
        const char c = keyChar(key);
        if (c != '\0')
            EditKeyPress(field, c);
        // A text field has no use for the page keys; keeping them here stops
        // them reaching the window a second time.
        if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        // Only a move of the focus within the window leaves a field, not a
        // menu, a popup or another window taking it for a while.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && reason != Qt::MenuBarFocusReason) {
            EditExit(field);
            // Left, a field shows the start of its value, as text boxes do.
            field->setCursorPosition(0);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFiche::keyPressEvent(QKeyEvent *event)
{
    // Keys left over by the list view are not the card window's.
    if (!StringGrid1->isAncestorOf(focusWidget()) && focusWidget() != StringGrid1)
        FormKeyDown(event->key(), event->modifiers());
    QWidget::keyPressEvent(event);
}
