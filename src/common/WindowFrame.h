#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

class QWidget;

// The frame a window manager puts around a top-level window, so that a
// window can be placed by its outer edges before it is ever shown.
namespace WindowFrame {

// The frame `window` has or will have: shown, the platform's; hidden, under
// X11 the one the window manager gave it or, before its first showing, the
// window manager's own estimate for the window as it stands, size hints
// included (_NET_REQUEST_FRAME_EXTENTS); elsewhere the frame the platform
// last told; none without a window manager.
QMargins margins(QWidget *window);

// The client area that makes a window of outer rectangle `outer` with this
// frame.
QRect clientGeometry(const QRect &outer, const QMargins &frame);

// Tests: every window is taken to have this frame (none: ask as usual).
void setAssumedMargins(std::optional<QMargins> frame);

} // namespace WindowFrame
