#pragma once
// A single-line text box. Read-only, it still takes the focus, shows a caret and lets the user
// select and copy, but no key, paste, drop or assistive technology changes its text.

#include <memory>
#include <string>
#include <string_view>

#include "vcl/native/NativeControl.h"

namespace vcl::native {

class NativeEdit : public NativeControl {
 public:
  static std::unique_ptr<NativeEdit> Create();

  [[nodiscard]] virtual std::string Text() const = 0;
  // Writing the text it already has does nothing: no change notice, no repaint.
  virtual void SetText(std::string_view text) = 0;
  [[nodiscard]] virtual bool ReadOnly() const = 0;
  virtual void SetReadOnly(bool readOnly) = 0;
};

}  // namespace vcl::native
