#include "widgets/EditWidget.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QPainter>
#include <QStyle>

namespace vcl::native {

std::unique_ptr<NativeEdit> NativeEdit::Create() {
  return std::make_unique<EditWidget>();
}

EditWidget::EditWidget() {
  setAcceptDrops(false);
  // Opaque, so that repainting the box never needs the form underneath.
  setAutoFillBackground(true);
  // The classic sunken edge, drawn by the box itself (paintEvent) in place of the style's
  // rounded frame, two pixels wide as the style's is, so the text stands where it did.
  setFrame(false);
  setTextMargins(EdgeWidth, EdgeWidth, EdgeWidth, EdgeWidth);
}

std::string EditWidget::Text() const {
  return ToStdString(text());
}

void EditWidget::SetText(std::string_view text) {
  const QString value = ToQString(text);
  if (this->text() != value) {
    setText(value);
  }
}

void EditWidget::SetColors(TColor face, TColor text) {
  QPalette p = palette();
  const QColor base = ToQColor(face, p);
  const QColor ink = ToQColor(text, p);
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Base, base);
    p.setColor(group, QPalette::Text, ink);
  }
  // While the window is inactive the selection is not shown.
  for (const auto group : {QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Highlight, base);
    p.setColor(group, QPalette::HighlightedText, ink);
  }
  setPalette(p);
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

void EditWidget::inputMethodEvent(QInputMethodEvent* event) {
  // A compose sequence, a dead key or an input method's commit and preedit reach the box this
  // way, not as key presses, and the toolkit lets them into a read-only box.
  if (isReadOnly()) {
    event->accept();
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

void EditWidget::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  // Sunken: the outer ring shaded at the top and left and lit at the bottom and right, the inner
  // ring in the dark shadow and the light face; square corners.
  const QPalette& p = palette();
  // As the classic edge is drawn, the corners at the top right and bottom left take the lower
  // right's colour.
  const auto ring = [&painter](const QRect& edge, const QColor& upperLeft,
                               const QColor& lowerRight) {
    painter.fillRect(QRect(edge.left(), edge.top(), edge.width() - 1, 1), upperLeft);
    painter.fillRect(QRect(edge.left(), edge.top(), 1, edge.height() - 1), upperLeft);
    painter.fillRect(QRect(edge.left(), edge.bottom(), edge.width(), 1), lowerRight);
    painter.fillRect(QRect(edge.right(), edge.top(), 1, edge.height()), lowerRight);
  };
  ring(rect(), ToQColor(clBtnShadow, p), ToQColor(clBtnHighlight, p));
  ring(rect().adjusted(1, 1, -1, -1), ToQColor(cl3DDkShadow, p), ToQColor(cl3DLight, p));
  // Qt draws no caret in a read-only box; draw a steady one, which needs no blink timer.
  if (isReadOnly() && hasFocus() && !hasSelectedText()) {
    const QRect caret = cursorRect();
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    painter.fillRect(QRect(caret.center().x(), caret.top(), std::max(1, width), caret.height()),
                     palette().color(QPalette::Text));
  }
}

}  // namespace vcl::native
