#pragma once
// What a window of the floor tells Microsoft Active Accessibility beyond what Windows knows of it
// by itself: its windowless items (a form's labels), or, for a panel, what the panel is.

#include <optional>
#include <vector>

#include "vcl/TRect.h"
#include "vcl/native/Accessible.h"

namespace vcl::native {

class AccessibleSource {
 public:
  AccessibleSource() = default;
  AccessibleSource(const AccessibleSource&) = delete;
  AccessibleSource& operator=(const AccessibleSource&) = delete;
  AccessibleSource(AccessibleSource&&) = delete;
  AccessibleSource& operator=(AccessibleSource&&) = delete;
  virtual ~AccessibleSource() = default;

  // The window itself, when the floor describes it (a panel); nothing where Windows' own
  // description of the window holds (a form).
  [[nodiscard]] virtual std::optional<AccessibleDescription> Self() const = 0;
  // Whether the description only names the window (and says what it is), Windows' own object
  // telling the rest: its role, value and state (a standard text box).
  [[nodiscard]] virtual bool NamesOnly() const { return false; }
  // Whether the window itself can be clicked (pressed by assistive technology).
  [[nodiscard]] virtual bool SelfClickable() const = 0;
  virtual void PressSelf() = 0;

  // Its windowless items, in the client area's coordinates, in drawing order; none unless the
  // window draws some.
  [[nodiscard]] virtual std::size_t ItemCount() const { return 0; }
  [[nodiscard]] virtual AccessibleDescription DescribeItem(std::size_t /*index*/) const {
    return {};
  }
  [[nodiscard]] virtual TRect ItemBounds(std::size_t /*index*/) const { return {}; }
  [[nodiscard]] virtual bool ItemClickable(std::size_t /*index*/) const { return false; }
  virtual void PressItem(std::size_t /*index*/) {}
};

}  // namespace vcl::native
