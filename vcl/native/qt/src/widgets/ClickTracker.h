#pragma once
// Pairs a left press with its release. The control that got the press keeps it until the release,
// and the click belongs to it only if the release lands inside it too. The second press of a
// double click is a double click, which clicks nothing.

#include <QMouseEvent>
#include <utility>

namespace vcl::native {

// The control that got the last left press anywhere in the program, for telling double clicks:
// the toolkit takes a second press for one by its time and place alone, also where it lands on
// another control (the segments A and F share a corner pixel). Only compared, never followed.
inline const void* lastPressed = nullptr;

template <class Control>
class ClickTracker {
 public:
  void Press(const QMouseEvent& event, Control* under) {
    if (event.button() == Qt::LeftButton) {
      pressed_ = under;
      lastPressed = under;
    }
  }
  // A double click counts only on the control that got the press before it; on another it is a
  // press of that control.
  void DoubleClick(const QMouseEvent& event, Control* under) {
    if (event.button() != Qt::LeftButton) {
      return;
    }
    if (under != lastPressed) {
      Press(event, under);
      return;
    }
    pressed_ = nullptr;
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
    if (lastPressed == control) {
      lastPressed = nullptr;
    }
  }

 private:
  Control* pressed_ = nullptr;
};

}  // namespace vcl::native
