#pragma once
// A push button. Neither default nor cancel: Space and Enter press it only while it has the focus.

#include <memory>
#include <string>
#include <string_view>

#include "vcl/native/NativeControl.h"

namespace vcl::native {

class ClickTarget;

class NativeButton : public NativeControl {
 public:
  static std::unique_ptr<NativeButton> Create(ClickTarget& target);

  [[nodiscard]] virtual std::string Caption() const = 0;
  virtual void SetCaption(std::string_view caption) = 0;
};

}  // namespace vcl::native
