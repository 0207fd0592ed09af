/*
 * Turns a click by mouse or keyboard into a call on the target: the Enter taken in keyPressEvent
 * goes through click(), so it ends in the same connection as the mouse. That connection holds the
 * target by reference, so the target must outlive the button's last click.
 */
#include "widgets/ButtonWidget.h"

#include <QKeyEvent>

#include "vcl/native/FailureGuard.h"
#include "vcl/native/host/ClickTarget.h"

namespace vcl::native {

std::unique_ptr<NativeButton> NativeButton::Create(ClickTarget& target) {
  return std::make_unique<ButtonWidget>(target);
}

ButtonWidget::ButtonWidget(ClickTarget& target) {
  setAutoDefault(false);
  setDefault(false);
  setAutoFillBackground(true);  // opaque: its repaints never reach the form
  QObject::connect(this, &QPushButton::clicked, this,
                   [&target] { Deliver([&] { target.Clicked(); }); });
}

std::string ButtonWidget::Caption() const {
  return ToStdString(text());
}

void ButtonWidget::SetCaption(std::string_view caption) {
  const QString value = ToQString(caption);
  if (text() != value) {
    setText(value);
  }
}

void ButtonWidget::SetColors(TColor face, TColor text) {
  QPalette p = palette();
  p.setColor(QPalette::Button, ToQColor(face, p));
  p.setColor(QPalette::Window, ToQColor(face, p));
  p.setColor(QPalette::ButtonText, ToQColor(text, p));
  setPalette(p);
}

void ButtonWidget::keyPressEvent(QKeyEvent* event) {
  // The keypad's Enter carries KeypadModifier, so that flag is masked out; with Shift, Ctrl or Alt
  // held the key goes to the toolkit.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace vcl::native
