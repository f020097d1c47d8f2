/*
 * Finds the frame around a top-level window, even before the window is shown. margins() looks in
 * this order: a test override, the platform's margins for a visible framed window, then under X11
 * the window manager. The window manager is asked through _NET_REQUEST_FRAME_EXTENTS, with up to
 * 250 ms of waiting, and its answer in device pixels is turned into logical pixels.
 * clientGeometry() takes a frame away from an outer rectangle.
 */
#include "WindowFrame.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace WindowFrame {

namespace {

// The override set by setAssumedMargins(); while set, margins() returns it for every window.
std::optional<QMargins> g_assumed;

// How long the window manager may take to answer, at the first showing only.
const int kAnswerMilliseconds = 250;

// XCB allocates each reply with malloc, so the reply is released with std::free.
template<typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    // only_if_exists is 1, so a name the server has never interned gives XCB_ATOM_NONE and no new
    // atom is created.
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, quint16(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The values of a 32-bit property, empty when it is not there.
QList<quint32> property(
    xcb_connection_t *c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type, quint32 count)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, count), nullptr),
        &std::free);
    // The reply is rejected unless it holds 32-bit values of the asked type. The count is in
    // 32-bit units.
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    // The value length comes in bytes; dividing by 4 gives the number of 32-bit values.
    const int length = xcb_get_property_value_length(reply.get()) / 4;
    return QList<quint32>(data, data + length);
}

std::optional<QMargins> extents(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name)
{
    // The property lists left, right, top, bottom, while QMargins takes left, top, right, bottom,
    // which is why v[2] comes before v[1] below.
    const QList<quint32> v = property(c, window, name, XCB_ATOM_CARDINAL, 4);
    if (v.size() != 4)
        return std::nullopt;
    // Left, right, top, bottom.
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// Asks the window manager what frame it will give the window: it answers by
// setting _NET_FRAME_EXTENTS on the window, mapped or not.
std::optional<QMargins> askX11(QWidget *widget)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return std::nullopt;
    xcb_connection_t *c = x11->connection();
    // winId() creates the native window if it does not exist yet, so a never-shown window has an
    // id to ask about.
    const auto window = xcb_window_t(widget->winId());
    const xcb_atom_t frameExtents = atom(c, "_NET_FRAME_EXTENTS");
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
    // The tree query serves only to learn the root window, where the supported list is read and
    // the request is sent.
    if (!tree || frameExtents == XCB_ATOM_NONE || request == XCB_ATOM_NONE)
        return std::nullopt;
    const xcb_window_t root = tree->root;
    const QList<quint32> supported
        = property(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 1024);
    // Only a window manager that lists the request among its supported atoms (at most 1024 are
    // read) is asked. Otherwise there is no answer to wait for.
    if (!supported.contains(request))
        return std::nullopt;

    // Told already: at an earlier showing, or asked before.
    if (const std::optional<QMargins> frame = extents(c, window, frameExtents))
        return frame;
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    // The request goes to the root window with the substructure masks, so that the window manager,
    // which listens there, receives it.
    xcb_send_event(c, 0, root,
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char *>(&message));
    // The request is flushed so that it leaves before polling starts; otherwise the wait would run
    // out with nothing sent.
    xcb_flush(c);

    QElapsedTimer waited;
    waited.start();
    // The loop checks the property every 2 ms on the calling thread, for about 250 ms at most.
    do {
        if (const std::optional<QMargins> frame = extents(c, window, frameExtents))
            return frame;
        QThread::msleep(2);
    } while (waited.elapsed() < kAnswerMilliseconds);
    return std::nullopt;
}

} // namespace

QMargins margins(QWidget *window)
{
    if (g_assumed)
        return *g_assumed;
    const QWindow *handle = window->windowHandle();
    // Shown, the platform knows the frame, unless not framed yet.
    if (handle && handle->isVisible() && !handle->frameMargins().isNull())
        return handle->frameMargins();
    if (const std::optional<QMargins> frame = askX11(window)) {
        // The window manager counts device pixels.
        const qreal ratio = window->devicePixelRatioF();
        // With a device pixel ratio of 2, a left frame of 9 device pixels gives qRound(4.5) = 5.
        return QMargins(qRound(frame->left() / ratio), qRound(frame->top() / ratio),
            qRound(frame->right() / ratio), qRound(frame->bottom() / ratio));
    }
    // When asking fails, the last margins the platform gave are used, or none when there is no
    // native window.
    return handle ? handle->frameMargins() : QMargins();
}

QRect clientGeometry(const QRect &outer, const QMargins &frame)
{
    const QRect client = outer.marginsRemoved(frame);
    // The size is held to at least 1 x 1: a 10-pixel-wide outer rectangle with 6-pixel sides gives
    // width 1 rather than -2.
    return QRect(client.topLeft(), client.size().expandedTo(QSize(1, 1)));
}

void setAssumedMargins(std::optional<QMargins> frame)
{
    g_assumed = frame;
}

} // namespace WindowFrame
