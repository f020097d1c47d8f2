// Asking an element's values (its dialog, or the picture chooser) and putting
// the element on the surface.
#include "TCrefiche.h"

#include "TCreEdt.h"
#include "TCreImg.h"
#include "TCreLbl.h"
#include "TCreLig.h"
#include "TCreRec.h"
#include "common/FileDialog.h"
#include "common/MessageBox.h"
#include "common/ModalWindow.h"
#include "common/Win1252.h"
#include "maskview/MaskGraphics.h"
#include "pictures/PictureLoader.h"

#include <QScopeGuard>

#include <functional>
#include <memory>

// The element is taken by value, so a cancelled or refused round trip leaves the caller's copy and
// the surface untouched. The view is built from the values as asked, before the surface is asked,
// and the unique_ptr drops it on every early return.
void TCrefiche::editElement(DesignElement element, int index)
{
    QImage image;
    // A picture's values come from its file, so it goes to the chooser; every other genre goes to
    // its own dialog.
    const bool asked = element.genre == GenreElement::Image ? choosePicture(element, image, index)
                                                            : askValues(element, index);
    if (!asked)
        return;
    std::unique_ptr<QWidget> view(makeView(element, image));
    DesignHistory::Shown before;
    // For a change, the element and its look are taken before the surface changes, so the history
    // can tell whether anything changed and can put them back.
    if (index >= 0)
        before = { m_surface.Elements().at(index), lookOf(index) };
    QString message;
    // A new element is checked against the window's outer size; an existing one is changed in
    // place at `index`.
    const DesignSurface::Outcome outcome = index < 0 ? m_surface.add(element, outerSize(), &message)
                                                     : m_surface.change(index, element, &message);
    switch (outcome) {
    case DesignSurface::Outcome::Refused:
        MessageBox::error(this, message);
        return;
    // No message is shown here, and the view built above is dropped.
    case DesignSurface::Outcome::Ignored:
        return;
    case DesignSurface::Outcome::Done:
        break;
    }
    // A new element lands last on the surface: with three elements before the add, the size is
    // four and `placed` is 3.
    const int placed = index < 0 ? int(m_surface.Elements().size()) - 1 : index;
    // The view passes to placeView, which keeps it in m_views; it replaces the old view only when
    // an existing element was edited.
    placeView(view.release(), placed, index >= 0);
    const DesignHistory::Shown after { m_surface.Elements().at(placed), lookOf(placed) };
    if (index < 0)
        m_history.added(placed, after.element, after.look);
    // A dialog confirmed as it was is no step.
    else if (after.element != before.element || after.look != before.look)
        m_history.changed(placed, before, after);
}

// Each genre's branch presets its dialog from `e` and sets up read and placeOf. The check runs on
// a copy while the dialog is open, and once the dialog closes, read is applied to `e` itself.
bool TCrefiche::askValues(DesignElement &e, int index)
{
    using Value = DesignSurface::Value;
    ElementDialog *dialog = nullptr;
    // Reads the dialog's values into an element; false when they change
    // nothing (cancelled, an empty text).
    std::function<bool(DesignElement &)> read;
    // Where, in the dialog's Result order, the element's value lies.
    std::function<int(Value)> placeOf;
    // Both of the line's lambdas capture this by reference: read fills it during the check, before
    // placeOf uses it to tell the length from the thickness.
    int orientation = 0; // the line's, as last read
    switch (e.genre) {
    case GenreElement::Libelle: {
        TCreLbl *lbl = m_dialogs.lbl;
        lbl->Init(Win1252::toUnicode(e.text), e.font);
        read = [lbl](DesignElement &c) {
            QString text;
            lbl->Result(text, c.font);
            c.text = Win1252::fromUnicode(text);
            return !text.isEmpty();
        };
        placeOf = [](Value v) { return v == Value::Text ? 0 : 1; };
        dialog = lbl;
        break;
    }
    case GenreElement::Ligne: {
        TCreLig *lig = m_dialogs.lig;
        // A line is horizontal only when it is wider than tall, so a square one counts as
        // vertical. For example, 100 by 2 presets orientation 0, length 100 and thickness 2.
        const bool horizontal = e.width > e.height;
        lig->Init(
            horizontal ? 0 : 1, horizontal ? e.width : e.height, horizontal ? e.height : e.width);
        read = [lig, &orientation](DesignElement &c) {
            int length = 0, thickness = 0;
            lig->Result(orientation, length, thickness);
            // A negative orientation counts as cancelled.
            if (orientation < 0)
                return false;
            c.width = orientation == 0 ? length : thickness;
            c.height = orientation == 0 ? thickness : length;
            return true;
        };
        // Orientation, length, thickness.
        placeOf
            = [&orientation](Value v) { return (v == Value::Width) == (orientation == 0) ? 1 : 2; };
        dialog = lig;
        break;
    }
    case GenreElement::Rectangle: {
        TCreRec *rec = m_dialogs.rec;
        rec->Init(e.thickness, e.width, e.height);
        read = [rec](DesignElement &c) {
            int thickness = -1;
            rec->Result(thickness, c.width, c.height);
            c.thickness = thickness;
            // A negative thickness counts as cancelled.
            return thickness >= 0;
        };
        // Thickness, "Longueur", "Largeur".
        placeOf = [](Value v) { return v == Value::Thickness ? 0 : v == Value::Width ? 1 : 2; };
        dialog = rec;
        break;
    }
    case GenreElement::ChampTexte: {
        TCreEdt *edt = m_dialogs.edt;
        edt->Init(Win1252::toUnicode(e.text), e.width);
        read = [edt](DesignElement &c) {
            QString name;
            edt->Result(name, c.width);
            c.text = Win1252::fromUnicode(name);
            return !name.isEmpty();
        };
        // Only a refused width points to field 1; anything else points to the name at field 0.
        placeOf = [](Value v) { return v == Value::Width ? 1 : 0; };
        dialog = edt;
        break;
    }
    case GenreElement::ChampImage: {
        TCreImg *img = m_dialogs.img;
        img->Init(e.width, e.height);
        read = [img](DesignElement &c) {
            img->Result(c.width, c.height);
            // A zero width counts as nothing to change.
            return c.width != 0;
        };
        placeOf = [](Value v) { return v == Value::Height ? 1 : 0; };
        dialog = img;
        break;
    }
    case GenreElement::Image:
        // Pictures have no dialog, so there is nothing to change here.
        return false;
    }

    // A refused value is told over the dialog, which stays open.
    dialog->setCheck([&]() -> int {
        // The values are checked on a copy, so `e` is written only after the dialog closes.
        DesignElement candidate = e;
        if (!read(candidate))
            return -1;
        QString message;
        Value fault = Value::None;
        if (m_surface.check(candidate, index, &message, &fault) != DesignSurface::Outcome::Refused)
            return -1;
        MessageBox::error(dialog, message);
        return placeOf(fault);
    });
    // The check captures locals by reference, so it is removed from the dialog however this
    // function is left.
    const auto endCheck = qScopeGuard([dialog] { dialog->setCheck({}); });
    ModalWindow::exec(dialog);
    // The values are read once more from the closed dialog; a cancel gives false here.
    return read(e);
}

bool TCrefiche::choosePicture(DesignElement &element, QImage &image, int index)
{
    const QString path = OpenPictureDialog1->exec(this);
    // An empty path means the chooser was closed without a file.
    if (path.isEmpty())
        return false;
    QString message;
    if (!PictureLoader::tryLoad(path, &image, &message)) {
        MessageBox::error(this, message);
        return false;
    }
    element.genre = GenreElement::Image;
    element.width = image.width();
    element.height = image.height();
    // The picture is emptied, so the check weighs the new genre and size rather than any pixels a
    // previous picture left.
    element.picture = MaskPicture();
    // The size is checked before the pixels are taken.
    if (m_surface.check(element, index, &message) == DesignSurface::Outcome::Refused) {
        MessageBox::error(this, message);
        return false;
    }
    // The pixels are taken at the file's own size, the same size that was just checked.
    element.picture = MaskGraphics::fromImage(image, image.width(), image.height());
    return true;
}
