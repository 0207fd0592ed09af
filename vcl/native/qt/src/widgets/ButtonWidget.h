#pragma once
// The native push button: Enter presses it too while it has the focus.

#include <QPushButton>

#include "vcl/native/NativeButton.h"
#include "widgets/ControlWidget.h"

namespace vcl::native {

class ButtonWidget : public ControlWidget<QPushButton, NativeButton> {
 public:
  explicit ButtonWidget(ClickTarget& target);

  [[nodiscard]] std::string Caption() const override;
  void SetCaption(std::string_view caption) override;
  void SetColors(TColor face, TColor text) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vcl::native
