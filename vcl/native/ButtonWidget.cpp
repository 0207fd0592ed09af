/*
 * A push button that lets Return and Enter click it, as well as the keys QPushButton already
 * handles.
 */
#include "vcl/native/ButtonWidget.h"

#include <QKeyEvent>

namespace vcl::native {

ButtonWidget::ButtonWidget() {
  setAutoDefault(false);
  setDefault(false);
  setAutoFillBackground(true);  // opaque: its repaints never reach the form
}

void ButtonWidget::keyPressEvent(QKeyEvent* event) {
  // The numeric keypad's Enter carries KeypadModifier, so that flag is masked out; Shift+Enter or
  // Ctrl+Enter still goes to QPushButton.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace vcl::native
