/*
 * A push button that keeps no caption of its own: reads and writes go straight to the native
 * button, which the constructor creates and hands to TWinControl.
 */
#include "vcl/TButton.h"

#include "vcl/PropertyTable.h"
#include "vcl/native/NativeButton.h"

namespace vcl {
namespace {

// The cast is unchecked; it relies on the constructor having installed a NativeButton as the
// handle.
native::NativeButton& Native(const TButton& button) {
  return static_cast<native::NativeButton&>(button.Handle());
}

}  // namespace

TButton::TButton(TComponent* Owner) : TWinControl(Owner) {
  SetHandle(native::NativeButton::Create(*this));
}

std::string TButton::Caption() const {
  return Native(*this).Caption();
}

void TButton::SetCaption(const std::string& caption) {
  Native(*this).SetCaption(caption);
}

const PropertyTable& TButton::Properties() const {
  static const PropertyTable table(&TWinControl::Properties(),
                                   {Property("Caption", &TButton::Caption, &TButton::SetCaption)});
  return table;
}

}  // namespace vcl
