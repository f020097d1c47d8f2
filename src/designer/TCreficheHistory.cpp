// The designer's undo and redo: the keys, and the views following what a
// step taken back or done again changed on the surface.
#include "TCrefiche.h"

#include "SurfaceDecor.h"
#include "common/ErrorBox.h"
#include "common/MessageBox.h"

#include <QAction>
#include <QImage>

void TCrefiche::addHistoryKeys()
{
    const struct
    {
        const char *name;
        const char *text;
        QList<QKeySequence> keys;
        void (TCrefiche::*handler)();
    } items[] = {
        { "Annuler1", "Annuler", { QKeySequence(Qt::CTRL | Qt::Key_Z) }, &TCrefiche::undo },
        { "Retablir1", "Rétablir",
            { QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) },
            &TCrefiche::redo },
    };
    for (const auto &item : items) {
        // Keys of this window only: the main window's own Ctrl+Z undoes
        // records, never the surface.
        auto *action = new QAction(QString::fromUtf8(item.text), this);
        action->setObjectName(QString::fromUtf8(item.name));
        action->setShortcuts(item.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        const auto handler = item.handler;
        connect(action, &QAction::triggered, this,
            [this, handler] { ErrorBox::guard(this, [&] { (this->*handler)(); }); });
        addAction(action);
    }
}

void TCrefiche::undo()
{
    takeStep(false);
}

void TCrefiche::redo()
{
    takeStep(true);
}

void TCrefiche::takeStep(bool forward)
{
    // A drag under way ends here, as one step of its own.
    endPress();
    m_popupTarget = -1;
    DesignHistory::Effect effect;
    QString message;
    if (forward ? m_history.redo(m_surface, &effect, &message)
                : m_history.undo(m_surface, &effect, &message)) {
        follow(effect);
    } else if (message == DesignSurface::fieldsFullMessage()) {
        MessageBox::information(this, message);
    } else if (!message.isEmpty()) {
        MessageBox::error(this, message);
    }
}

void TCrefiche::follow(const DesignHistory::Effect &effect)
{
    const int index = effect.index;
    switch (effect.kind) {
    case DesignHistory::Effect::Removed:
        delete m_views.takeAt(index);
        restack();
        return;
    case DesignHistory::Effect::Moved: {
        const DesignElement &e = m_surface.Elements().at(index);
        m_views.at(index)->move(e.x, e.y);
        restack();
        return;
    }
    case DesignHistory::Effect::Inserted:
    case DesignHistory::Effect::Replaced: {
        // The view measures a copy: the surface keeps the size it had.
        DesignElement e = m_surface.Elements().at(index);
        placeView(makeView(e, effect.look.value<QImage>()), index,
            effect.kind == DesignHistory::Effect::Replaced);
        return;
    }
    }
}

void TCrefiche::placeView(QWidget *view, int index, bool replacing)
{
    const DesignElement &e = m_surface.Elements().at(index);
    view->move(e.x, e.y);
    view->installEventFilter(this);
    view->show();
    if (replacing)
        delete std::exchange(m_views[index], view);
    else
        m_views.insert(index, view);
    restack();
}

QVariant TCrefiche::lookOf(int index) const
{
    const auto *decor = qobject_cast<const SurfaceDecor *>(m_views.value(index));
    if (!decor || decor->decor().kind != MaskDecor::Picture)
        return {};
    return QVariant::fromValue(decor->decor().image);
}
