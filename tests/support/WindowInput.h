/*
 * Turns short text scripts into mouse events, and key names into key events, for tests of the main
 * window. Each script step finds its control through Form1, which must exist by then, and aims at
 * the middle of the control's current bounds. A press stores the receiving widget, and the next
 * release goes to that widget, whatever control the release names. Key presses use none of this
 * state and go straight to the widget the caller passes.
 */
#pragma once
// Mouse input to the main window's controls by name, delivered as the window system delivers it.

#include <QTest>
#include <QWidget>

#include "tests/support/QtHandles.h"
#include "window/Unit1.h"

namespace testing_support {

// Sends mouse input to a control by name, as the window system delivers it: the widget that got
// the press keeps the mouse until the release.
class Mouse {
 public:
  // Steps are separated by spaces, each an action, a colon and a target: "press:A release:B"
  // presses on A and lets go over B. An unknown action ends the program through qFatal.
  void Run(const QString& script) {
    for (const QString& step : script.split(' ', Qt::SkipEmptyParts)) {
      const QString action = step.section(':', 0, 0);
      const QString target = step.section(':', 1);
      if (action == "click") {
        Press(target, Qt::LeftButton);
        Release(target, Qt::LeftButton);
      } else if (action == "dclick") {
        // Qt reports the second press of a pair as a double-click event in place of a press, and
        // that one needs a release of its own.
        Press(target, Qt::LeftButton);
        Release(target, Qt::LeftButton);
        DoubleClick(target);
        Release(target, Qt::LeftButton);
      } else if (action == "tclick") {
        Run("dclick:" + target + " click:" + target);
      } else if (action == "press") {
        Press(target, Qt::LeftButton);
      } else if (action == "release") {
        Release(target, Qt::LeftButton);
      } else if (action == "rclick") {
        Press(target, Qt::RightButton);
        Release(target, Qt::RightButton);
      } else if (action == "mclick") {
        Press(target, Qt::MiddleButton);
        Release(target, Qt::MiddleButton);
      } else {
        qFatal("unknown input step %s", qPrintable(step));
      }
    }
  }

 private:
  struct Spot {
    QWidget* widget;
    QPoint point;
  };

  static Spot Find(const QString& name) {
    QWidget* surface = SurfaceOf(*Form1);
    if (name == "background") {
      return {surface, QPoint(5, 5)};
    }
    // The cast turns both an unknown name and a component that is not a control into null, so both
    // end in qFatal.
    auto* control = dynamic_cast<vcl::TControl*>(Form1->FindComponent(name.toStdString()));
    if (control == nullptr) {
      qFatal("no control %s", qPrintable(name));
    }
    const vcl::TRect r = control->BoundsRect();
    const QPoint centre(r.Left + r.Width / 2, r.Top + r.Height / 2);
    // A windowed control has its own widget, which expects the point in its own coordinates. Other
    // controls are drawn on the surface, so the surface gets the event.
    if (auto* windowed = dynamic_cast<vcl::TWinControl*>(control)) {
      QWidget* widget = WidgetOf(*windowed);
      return {widget, widget->mapFrom(surface, centre)};
    }
    return {surface, centre};
  }

  void Press(const QString& name, Qt::MouseButton button) {
    const Spot spot = Find(name);
    grabber_ = spot.widget;
    QTest::mousePress(spot.widget, button, {}, spot.point);
  }

  void DoubleClick(const QString& name) {
    const Spot spot = Find(name);
    grabber_ = spot.widget;
    QTest::mouseDClick(spot.widget, Qt::LeftButton, {}, spot.point);
  }

  void Release(const QString& name, Qt::MouseButton button) {
    const Spot spot = Find(name);
    // Going through global coordinates gives the position as the pressed widget sees it, possibly
    // outside its own area. Without an earlier press the named control's widget gets the release.
    QWidget* receiver = grabber_ != nullptr ? grabber_ : spot.widget;
    QTest::mouseRelease(receiver, button, {},
                        receiver->mapFromGlobal(spot.widget->mapToGlobal(spot.point)));
    grabber_ = nullptr;
  }

  QWidget* grabber_ = nullptr;
};

// Presses a key on `target` by name: Tab, Backtab, Space, Return, Enter (the keypad's), Escape,
// Backspace, Delete, Paste (Ctrl+V); any other name is typed as text.
inline void PressKey(QWidget* target, const QString& name) {
  struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  static const Key Keys[] = {{"Tab", Qt::Key_Tab, Qt::NoModifier},
                             {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier},
                             {"Space", Qt::Key_Space, Qt::NoModifier},
                             {"Return", Qt::Key_Return, Qt::NoModifier},
                             {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
                             {"Escape", Qt::Key_Escape, Qt::NoModifier},
                             {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
                             {"Delete", Qt::Key_Delete, Qt::NoModifier},
                             {"Paste", Qt::Key_V, Qt::ControlModifier}};
  // The comparison is case-sensitive: "Tab" presses the key, while "tab" is typed as three
  // letters.
  for (const Key& key : Keys) {
    if (name == QLatin1String(key.name)) {
      QTest::keyClick(target, key.key, key.modifiers);
      return;
    }
  }
  QTest::keyClicks(target, name);
}

}  // namespace testing_support
