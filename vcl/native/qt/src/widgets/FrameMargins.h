#pragma once
// The window manager's frame around a top-level window, as far as it is known.

#include <QMargins>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "windowsystem/WindowSystem.h"

namespace vcl::native {

// `frame` if it is as wide as a real frame can be, else none: a frame's widths are other clients'
// word (the window manager's when asked, or that of anyone who writes _NET_FRAME_EXTENTS), and
// one of 5000 pixels a side put the window off the screen. No side may be wider than a quarter
// of the window or of the screen, whichever is larger.
inline QMargins Believable(const QMargins& frame, const QWidget& window) {
  const QScreen* screen = window.screen();
  const QSize room =
      screen != nullptr ? window.size().expandedTo(screen->virtualSize()) : window.size();
  const bool fits = std::max(frame.left(), frame.right()) <= room.width() / 4 &&
                    std::max(frame.top(), frame.bottom()) <= room.height() / 4;
  return fits ? frame : QMargins();
}

// The frame's width on each side; none (null margins) before the window manager has framed the
// window, or while its frame is still being built (kwin maps a frame of 1 x 1 first, which the
// toolkit takes for negative margins).
inline QMargins KnownFrameMargins(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  if (handle == nullptr) {
    return {};
  }
  const QMargins frame = handle->frameMargins();
  const bool settled =
      frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
  return settled ? Believable(frame, window) : QMargins();
}

// The frame as far as it is known, or, until the window has been framed, `told`: what the window
// manager said beforehand it would put round it.
inline QMargins KnownFrameMarginsOr(const QWidget& window, const QMargins& told) {
  const QMargins known = KnownFrameMargins(window);
  return known.isNull() ? told : known;
}

// The frame in device pixels, for a place to the screen's own pixel: as the window manager states
// it now where that is believable (`stated` then), else `frame`, in the toolkit's pixels, scaled.
struct DeviceFrame {
  QMargins margins;
  bool stated = false;
};
inline DeviceFrame DeviceFrameMargins(QWidget& window, const QMargins& frame) {
  WindowSystem& system = WindowSystem::Current();
  const QMargins told = system.DeviceFrameExtents(window);
  if (!told.isNull() && !Believable(system.FrameExtents(window).toMargins(), window).isNull()) {
    return {told, true};
  }
  const qreal ratio = window.devicePixelRatioF();
  return {QMargins(qRound(frame.left() * ratio), qRound(frame.top() * ratio),
                   qRound(frame.right() * ratio), qRound(frame.bottom() * ratio)),
          false};
}

}  // namespace vcl::native
