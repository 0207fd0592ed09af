#pragma once
// A control without a native window: its form's client surface draws it, after the form's paint
// handler, and finds it under the mouse for clicks and the pointer shape. Items are kept in
// creation order; the last one is on top.

#include "vcl/TCursor.h"
#include "vcl/TRect.h"
#include "vcl/native/Accessible.h"
#include "vcl/native/host/ClickTarget.h"

namespace vcl::native {

class Canvas;

class GraphicItem {
 public:
  virtual ~GraphicItem() = default;

  [[nodiscard]] virtual ClickTarget& ClickHandler() = 0;
  [[nodiscard]] virtual TRect Bounds() const = 0;
  [[nodiscard]] virtual TCursor PointerShape() const = 0;
  virtual void Paint(Canvas& canvas) const = 0;
  [[nodiscard]] virtual AccessibleDescription Describe() const = 0;
};

}  // namespace vcl::native
