/*
 * Installs itself as a native event filter on the application for as long as it lives, and turns
 * each change that IsX11WindowManagerChange recognises into a queued run of the callback.
 */
#include "x11/WindowManagerWatch.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <utility>

#include "x11/X11Properties.h"

namespace vcl::native {

WindowManagerWatch::WindowManagerWatch(std::function<void()> changed)
    : changed_(std::move(changed)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowManagerWatch::~WindowManagerWatch() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowManagerWatch::nativeEventFilter(const QByteArray& type, void* message,
                                           qintptr* /*result*/) {
  if (IsX11WindowManagerChange(type, message)) {
    // From the loop, not from inside the toolkit's handling of this event.
    QMetaObject::invokeMethod(QCoreApplication::instance(), changed_, Qt::QueuedConnection);
  }
  // The event is only observed: false lets the toolkit handle it too.
  return false;
}

}  // namespace vcl::native
