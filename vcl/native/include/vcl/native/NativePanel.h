#pragma once
// A flat area with a one-pixel raised bevel, filled with its face colour, its caption centred and
// cut off at its edges. A left press and release over it is a click; it never takes the focus.

#include <memory>
#include <string_view>

#include "vcl/native/NativeControl.h"

namespace vcl::native {

class ClickTarget;

class NativePanel : public NativeControl {
 public:
  static std::unique_ptr<NativePanel> Create(ClickTarget& target);

  virtual void SetCaption(std::string_view caption) = 0;
  // Whether it stands for something on or off (a lit segment), and which it is now; assistive
  // technology sees a check box and is told when it changes.
  virtual void SetToggleState(bool toggle, bool checked) = 0;
};

}  // namespace vcl::native
