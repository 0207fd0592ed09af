#pragma once
// Pairs a left press with its release. The control that got the press keeps it until the release,
// and the click belongs to it only if the release lands on it too. The second press of a double
// click is a double click, which clicks nothing.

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
  // The control to click, or nullptr.
  Control* Release(const QMouseEvent& event, Control* under) {
    if (event.button() != Qt::LeftButton) {
      return nullptr;
    }
    Control* pressed = std::exchange(pressed_, nullptr);
    return pressed != nullptr && pressed == under ? pressed : nullptr;
  }

 private:
  Control* pressed_ = nullptr;
};

}  // namespace vcl::native
