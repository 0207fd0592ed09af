#pragma once
// The parts every native control shares, for any Qt widget class: `Widget` is the Qt class,
// `Interface` the Qt-free interface it implements.

#include <QWidget>

#include "text/NativeFontImpl.h"
#include "vcl/native/NativeControl.h"
#include "widgets/FormWindow.h"
#include "widgets/QtConvert.h"

namespace vcl::native {

template <class Widget, class Interface>
class ControlWidget : public Widget, public Interface {
 public:
  ControlWidget() {
    // A control shows its own pointer, the arrow unless it is given another, never the one the
    // surface beneath shows for its labels: Qt would hand the parent's on to a child that names
    // none.
    this->setCursor(Qt::ArrowCursor);
  }

  void PlaceOn(NativeForm& form) override {
    this->setParent(dynamic_cast<FormWindow&>(form).Client());
  }
  void SetBounds(const TRect& bounds) override { this->setGeometry(ToQRect(bounds)); }
  void SetFont(const NativeFont& font) override { this->setFont(font.Get().font); }
  void SetCursor(TCursor cursor) override { this->setCursor(ToQtCursor(cursor)); }
  void SetAccessibleName(std::string_view name) override {
    this->setAccessibleName(ToQString(name));
  }
  void SetFocusable(bool focusable) override {
    this->setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
  }
  [[nodiscard]] bool HasFocus() const override { return this->hasFocus(); }
  void SetFocus(FocusReason reason) override {
    this->setFocus(reason == FocusReason::WindowActivation ? Qt::ActiveWindowFocusReason
                                                           : Qt::OtherFocusReason);
  }
};

}  // namespace vcl::native
