#pragma once
// What a native control tells the control it belongs to when it is clicked: a completed left
// click, a pressed button, a chosen menu command, or the press action of assistive technology.
// The native part delivers it inside its failure guard.

namespace vcl::native {

class ClickTarget {
 public:
  virtual ~ClickTarget() = default;

  // Whether anything handles the click; a control that handles none is no button to assistive
  // technology.
  [[nodiscard]] virtual bool Clickable() const = 0;
  virtual void Clicked() = 0;
};

}  // namespace vcl::native
