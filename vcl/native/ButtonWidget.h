#pragma once
// The native side of TButton: a push button that Enter presses too while it has the focus.

#include <QPushButton>

namespace vcl::native {

class ButtonWidget : public QPushButton {
 public:
  ButtonWidget();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vcl::native
