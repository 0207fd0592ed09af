#include "vcl/native/EditWidget.h"

#include <QFocusEvent>
#include <QPainter>
#include <QStyle>

namespace vcl::native {

EditWidget::EditWidget() {
  setAcceptDrops(false);
  // Opaque, so that repainting the box never needs the form underneath.
  setAutoFillBackground(true);
}

void EditWidget::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Entering the box from another control selects its text; a mouse click places the caret
  // instead, and the window or a menu giving the focus back leaves the selection as it was.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason &&
      reason != Qt::PopupFocusReason) {
    selectAll();
  }
}

void EditWidget::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  // Qt draws no caret in a read-only box; draw a steady one, which needs no blink timer.
  if (isReadOnly() && hasFocus() && !hasSelectedText()) {
    QPainter painter(this);
    const QRect caret = cursorRect();
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    painter.fillRect(QRect(caret.center().x(), caret.top(), std::max(1, width), caret.height()),
                     palette().color(QPalette::Text));
  }
}

}  // namespace vcl::native
