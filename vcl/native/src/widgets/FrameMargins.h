#pragma once
// The window manager's frame around a top-level window, as far as it is known.

#include <QMargins>
#include <QWidget>
#include <QWindow>

namespace vcl::native {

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
  return settled ? frame : QMargins();
}

// The frame as far as it is known, or, until the window has been framed, `told`: what the window
// manager said beforehand it would put round it.
inline QMargins KnownFrameMarginsOr(const QWidget& window, const QMargins& told) {
  const QMargins known = KnownFrameMargins(window);
  return known.isNull() ? told : known;
}

}  // namespace vcl::native
