#pragma once
// A menu command, or, once it holds items of its own, a drop-down. A chosen command is delivered
// from the event loop after the menu has closed, never from inside it.

#include <memory>
#include <string>
#include <string_view>

#include "vcl/native/NativeObject.h"

namespace vcl::native {

class ClickTarget;

class NativeMenuItem : public NativeObject {
 public:
  static std::unique_ptr<NativeMenuItem> Create(ClickTarget& target);

  [[nodiscard]] virtual std::string Caption() const = 0;
  virtual void SetCaption(std::string_view caption) = 0;
  virtual void Add(NativeMenuItem& item) = 0;
};

}  // namespace vcl::native
