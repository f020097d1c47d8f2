#pragma once

#include "CorvaneError.h"
#include "MessageBox.h"

#include <QString>

#include <exception>
#include <new>
#include <utility>

class QWidget;

// Runs one command handler. An error escaping it ends its work and shows the
// standard error box; the program goes on with the state the handler reached.
namespace ErrorBox {

template<typename Handler> void guard(QWidget *parent, Handler &&handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const CorvaneError &e) {
        MessageBox::error(parent, e.message());
    } catch (const std::bad_alloc &) {
        MessageBox::error(parent, QStringLiteral("Mémoire insuffisante"));
    } catch (const std::exception &e) {
        MessageBox::error(parent, QString::fromLocal8Bit(e.what()));
    }
}

} // namespace ErrorBox
