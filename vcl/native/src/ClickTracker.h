#pragma once
// Pairs a left press with its release. The control that got the press keeps it until the release,
// and the click belongs to it only if the release lands inside it too. The second press of a
// double click is a double click, which clicks nothing.

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <cmath>
#include <utility>

namespace vcl::native {

// The last left press anywhere in the program: the toolkit takes a press as a double click by its
// time alone when no motion came between, which is what clicks sent in one batch look like (a
// slow remote link, automation tools): the motions are folded into the last one.
struct LastPress {
  const void* control = nullptr;
  QPointF at;  // on the screen
};
inline LastPress lastPress;

template <class Control>
class ClickTracker {
 public:
  void Press(const QMouseEvent& event, Control* under) {
    if (event.button() == Qt::LeftButton) {
      pressed_ = under;
      lastPress = {under, event.globalPosition()};
    }
  }
  // A double click counts only where the press before it was, on the same control; anywhere
  // else it is a press of its own.
  void DoubleClick(const QMouseEvent& event, Control* under) {
    if (event.button() != Qt::LeftButton) {
      return;
    }
    const int near = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    const QPointF moved = event.globalPosition() - lastPress.at;
    if (under == nullptr || lastPress.control != under || std::abs(moved.x()) > near ||
        std::abs(moved.y()) > near) {
      Press(event, under);
      return;
    }
    pressed_ = nullptr;
    lastPress = {};  // a third press is a press again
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
    if (lastPress.control == control) {
      lastPress = {};
    }
  }

 private:
  Control* pressed_ = nullptr;
};

}  // namespace vcl::native
