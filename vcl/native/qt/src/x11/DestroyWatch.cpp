#include "x11/DestroyWatch.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "x11/X11Properties.h"

namespace vcl::native {

DestroyWatch::DestroyWatch() {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

DestroyWatch::~DestroyWatch() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool DestroyWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) {
  if (X11EventType(type, message) != XCB_DESTROY_NOTIFY) {
    return false;
  }
  const xcb_window_t destroyed = static_cast<const xcb_destroy_notify_event_t*>(message)->window;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // The id it has now: a window the toolkit recreated itself is no longer the one destroyed.
    if (window->internalWinId() == destroyed) {
      // Closed from the loop, not from inside the toolkit's handling of this event.
      QMetaObject::invokeMethod(
          window,
          [guarded = QPointer<QWidget>(window)] {
            if (guarded != nullptr) {
              guarded->close();
            }
          },
          Qt::QueuedConnection);
    }
  }
  return false;
}

}  // namespace vcl::native
