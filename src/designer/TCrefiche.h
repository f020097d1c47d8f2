#pragma once

#include "DesignHistory.h"
#include "DesignSurface.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QRect>

class ColorDialog;
class ElementDialog;
class FileDialog;
class QAction;
class QFrame;
class QMenu;
class QPushButton;
class QToolButton;
class TCreEdt;
class TCreImg;
class TCreLbl;
class TCreLig;
class TCreRec;

// "Création du fichier": the surface on which the mask of a new card file is
// drawn. It shows a DesignSurface and turns the tools, the mouse and the popup
// menu into its calls; closing it, by "Fermer" or the close box, always hands
// the surface back (Result).
class TCrefiche : public QDialog
{
    Q_OBJECT

public:
    // The element dialogs, created once at start-up like the designer.
    struct Dialogs
    {
        TCreLbl *lbl = nullptr;
        TCreLig *lig = nullptr;
        TCreRec *rec = nullptr;
        TCreEdt *edt = nullptr;
        TCreImg *img = nullptr;
    };

    explicit TCrefiche(QWidget *parent = nullptr);
    ~TCrefiche() override;

    void setDialogs(const Dialogs &dialogs) { m_dialogs = dialogs; }

    // Gives the window this outer size and places its outer top-left corner
    // at (left, top) on the screen, with the frame the window manager gives
    // it; kept so at every showing.
    void place(int left, int top, int width, int height);
    // The outer size: as placed, or the frame's when never placed.
    QSize outerSize() const;

    // An empty surface.
    void InitN();
    // Empties `masque` and writes one line per element into it, in surface
    // order; then the surface is empty again.
    void Result(QList<QByteArray> &masque);

    const DesignSurface &surface() const { return m_surface; }
    // The widget showing each element, in surface order.
    const QList<QWidget *> &views() const { return m_views; }
    QWidget *cadre() const { return Cadre; }
    QMenu *popupMenu() const { return PopupMenu1; }
    QColor backgroundColour() const { return m_background; }

    // The tools.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    // The popup menu, on the element the right button was pressed on.
    void Modifier1Click();
    void Supprimer1Click();
    void Button1Click();
    // Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z: the last step on the surface
    // taken back, and done again.
    void undo();
    void redo();
    const DesignHistory &history() const { return m_history; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormShow();
    void FormMouseDown(QWidget *view, Qt::MouseButton button, QPoint point);
    void FormMouseMove(QWidget *view, QPoint point);
    void FormMouseUp(QWidget *view, Qt::MouseButton button);
    void endPress();
    void showPopup(int target, const QPoint &globalPos);
    // A press on the band's bare part goes to the element lying under it.
    bool bandEvent(QEvent *event);
    // The topmost element at this point of the surface, or none.
    QWidget *viewAt(QPoint point) const;

    // Sizes and places the window for the outer rectangle and the frame.
    void applyOuter();
    // Once shown, places the window again if its frame is not the one it
    // was placed for.
    void keepOuter();

    QToolButton *addTool(const QString &name, int left, const QString &hint);
    // Asks the element's values in its dialog, preset with its own; a value
    // the surface refuses keeps the dialog open. `index` is the element the
    // values are for, or -1 for a new one. False when nothing is to change.
    bool askValues(DesignElement &element, int index);
    // A widget for the element, sized to it; labels and text fields size
    // themselves and hand their size back into `element`.
    // A picture shows `image` when given, else its own pixels.
    QWidget *makeView(DesignElement &element, const QImage &image);
    // The round trip of one element, new (`index` -1) or the one at `index`:
    // its values asked (a picture chosen), then the element added or changed
    // through the surface, which says why when it refuses.
    void editElement(DesignElement element, int index);
    // A picture file through OpenPictureDialog1, checked before its pixels
    // are taken, in place of the element at `index` (or -1); false when none
    // was chosen or it was refused.
    bool choosePicture(DesignElement &element, QImage &image, int index);
    void clearViews();
    // Puts a new view on the surface at `index`, in place of the one there
    // when `replacing`.
    void placeView(QWidget *view, int index, bool replacing);
    // What the element's view shows that the surface does not keep: a
    // picture as loaded.
    QVariant lookOf(int index) const;
    // The undo and redo keys, and the surface following what they did.
    void addHistoryKeys();
    void takeStep(bool forward);
    void follow(const DesignHistory::Effect &effect);
    // Text fields above every other element, the tool band above them all,
    // Cadre above the band.
    void restack();

    QFrame *Panel1 = nullptr;
    QList<QToolButton *> m_tools;
    QFrame *Bevel1 = nullptr;
    QPushButton *Button1 = nullptr;
    ColorDialog *ColorDialog1 = nullptr;
    FileDialog *OpenPictureDialog1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QWidget *Cadre = nullptr;

    DesignSurface m_surface;
    DesignHistory m_history;
    // Where the pressed element was when the press began: a drag is one step.
    QPoint m_pressedAt;
    QList<QWidget *> m_views;
    QColor m_background;
    // The outer rectangle as placed, and the frame it was placed for.
    QRect m_outer;
    QMargins m_frame;
    // The element a press on the band went to.
    QPointer<QWidget> m_bandTarget;
    // The element the right button was last pressed on, or -1.
    int m_popupTarget = -1;
    Dialogs m_dialogs;
};
