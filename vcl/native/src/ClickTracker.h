#pragma once
// Pairs a left press with its release. The control that got the press keeps it until the release,
// and the click belongs to it only if the release lands inside it too. The second press of a
// double click is a double click, which clicks nothing.

#include <QMouseEvent>
#include <utility>

namespace vcl::native {

template <class Control>
class ClickTracker {
 public:
  void Press(const QMouseEvent& event, Control* under) {
    if (event.button() == Qt::LeftButton) {
      pressed_ = under;
    }
  }
  void DoubleClick(const QMouseEvent& event) {
    if (event.button() == Qt::LeftButton) {
      pressed_ = nullptr;
    }
  }
  // The control to click, or nullptr; `inside(control)` tells whether the release is inside it.
  template <class Inside>
  Control* Release(const QMouseEvent& event, Inside inside) {
    if (event.button() != Qt::LeftButton) {
      return nullptr;
    }
    Control* pressed = std::exchange(pressed_, nullptr);
    return pressed != nullptr && inside(*pressed) ? pressed : nullptr;
  }
  // The control is going away.
  void Forget(const Control* control) {
    if (pressed_ == control) {
      pressed_ = nullptr;
    }
  }

 private:
  Control* pressed_ = nullptr;
};

}  // namespace vcl::native
