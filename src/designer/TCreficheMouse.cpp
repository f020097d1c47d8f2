// The press, drag and release of the designer's elements, the tool band's
// part in them, and the popup menu.
#include "TCrefiche.h"

#include <QFrame>
#include <QMenu>
#include <QMouseEvent>

// Events on the tool band go to bandEvent first. Those on element views become the designer's
// press, drag and release, and every other watched object is handled as usual.
bool TCrefiche::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel1)
        return bandEvent(event) || QDialog::eventFilter(watched, event);
    auto *view = qobject_cast<QWidget *>(watched);
    if (!view || !m_views.contains(view))
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A double click is treated as a press, so a quick second click still starts a drag.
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
        // The popup opens on release, after the press has set m_popupTarget and the drag has
        // ended.
        if (mouse->button() == Qt::RightButton)
            showPopup(m_popupTarget, mouse->globalPosition().toPoint());
        return true;
    }
    // Swallowed, since the menu is shown on release instead.
    case QEvent::ContextMenu:
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

bool TCrefiche::bandEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        // The tools and "Fermer" keep every press, even one they ignore.
        if (QWidget *hit = Panel1->childAt(at); hit && hit != Bevel1)
            return false;
        // The press is mapped to the dialog's coordinates, where the element views' geometries
        // lie.
        const QPoint point = Panel1->mapTo(this, at);
        // m_bandTarget keeps the element, so the moves and release that follow go to it as well.
        // Being a QPointer, it reads as null if that view is deleted meanwhile.
        m_bandTarget = viewAt(point);
        if (!m_bandTarget)
            return false;
        FormMouseDown(m_bandTarget, mouse->button(), m_bandTarget->mapFrom(this, point));
        return true;
    }
    case QEvent::MouseMove:
        if (!m_bandTarget)
            return false;
        FormMouseMove(m_bandTarget,
            m_bandTarget->mapFrom(this,
                Panel1->mapTo(this, static_cast<QMouseEvent *>(event)->position().toPoint())));
        return true;
    case QEvent::MouseButtonRelease: {
        // Cleared on release, so later band events fall back to the band itself.
        QWidget *view = std::exchange(m_bandTarget, nullptr);
        if (!view)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        FormMouseUp(view, mouse->button());
        if (mouse->button() == Qt::RightButton)
            showPopup(m_popupTarget, mouse->globalPosition().toPoint());
        return true;
    }
    default:
        return false;
    }
}

// Walks the children topmost first, so among overlapping elements the one stacked highest wins.
// Hidden widgets and anything that is not an element view, such as Cadre or the band, are skipped.
QWidget *TCrefiche::viewAt(QPoint point) const
{
    // Children are listed from the bottom up.
    const QObjectList &children = this->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto *view = qobject_cast<QWidget *>(*it);
        if (view && view->isVisible() && m_views.contains(view) && view->geometry().contains(point))
            return view;
    }
    return nullptr;
}

void TCrefiche::FormMouseDown(QWidget *view, Qt::MouseButton button, QPoint point)
{
    // A view that is not an element gives -1. The surface still gets that press, and a right press
    // still sets the popup target to -1.
    const int index = int(m_views.indexOf(view));
    m_surface.press(index, point);
    if (button == Qt::RightButton)
        m_popupTarget = index;
    if (index < 0)
        return;
    // The start position is kept so endPress can record the whole drag as one move.
    m_pressedAt = QPoint(m_surface.Elements().at(index).x, m_surface.Elements().at(index).y);
    // Cadre outlines the pressed element and is raised above it.
    Cadre->setGeometry(view->geometry());
    Cadre->show();
    Cadre->raise();
    view->setCursor(Qt::CrossCursor);
    setCursor(Qt::CrossCursor);
}

void TCrefiche::FormMouseMove(QWidget *view, QPoint point)
{
    // Moves with no drag under way, or ones the surface refuses, are dropped. The point goes to
    // the surface in dialog coordinates, where elements' x and y lie.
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

// Runs on every release and before each undo or redo: it records a drag once, then releases the
// surface and restores the cursors.
void TCrefiche::endPress()
{
    // However far it went, a drag is one step.
    if (m_surface.Deplacement()) {
        const DesignElement &e = m_surface.Elements().at(m_surface.Selection());
        m_history.moved(m_surface.Selection(), m_pressedAt, QPoint(e.x, e.y));
    }
    m_surface.release();
    if (Cadre)
        Cadre->hide();
    unsetCursor();
    const int selection = m_surface.Selection();
    // The bounds check skips a selection that has no view.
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
    // A release on the bare surface opens the menu with whatever target the last right press left.
    if (event->button() == Qt::RightButton)
        showPopup(m_popupTarget, event->globalPosition().toPoint());
    QDialog::mouseReleaseEvent(event);
}

void TCrefiche::showPopup(int target, const QPoint &globalPos)
{
    m_popupTarget = target;
    // popup() returns at once; the menu's items act on m_popupTarget once one is chosen.
    PopupMenu1->popup(globalPos);
}
