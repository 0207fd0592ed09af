#pragma once
// What a control needs of the form it stands on: the colour and font it may take over, the
// native window it lives in, and the form's tab order. Only the layer's own classes use it.

#include "vcl/TColor.h"
#include "vcl/TFont.h"

namespace vcl {

namespace native {
class NativeFont;
class NativeForm;
}  // namespace native

class TControlParent {
 public:
  virtual ~TControlParent() = default;

  [[nodiscard]] virtual TColor Color() const = 0;
  [[nodiscard]] virtual const TFont& Font() const = 0;
  [[nodiscard]] virtual const native::NativeFont& FontHandle() const = 0;
  [[nodiscard]] virtual native::NativeForm& Handle() const = 0;
  // The layout is being read: its settings are still arriving.
  [[nodiscard]] virtual bool Loading() const = 0;
  // A control's tab order or tab stop changed.
  virtual void TabOrderChanged() = 0;
};

}  // namespace vcl
