/*
 * Steers Qt's handling of a top-level window by events handed straight to its window handle, which
 * must already exist.
 */
#include "widgets/ToolkitPaintTricks.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QRegion>
#include <QWindow>

namespace vcl::native {

void ForwardResizeWithoutPainting(QWidget& widget, QEvent* resize) {
  widget.setAttribute(Qt::WA_Mapped, false);
  // Called through QObject, where event() is public; QWindow makes it protected.
  static_cast<QObject*>(widget.windowHandle())->event(resize);
  widget.setAttribute(Qt::WA_Mapped, true);
}

void TellExposedWithNothingToPaint(QWidget& widget) {
  QExposeEvent nothingToPaintNow{QRegion()};
  QCoreApplication::sendEvent(widget.windowHandle(), &nothingToPaintNow);
}

}  // namespace vcl::native
