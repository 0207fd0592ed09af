#pragma once
// A control with a native window of its own, on a form's client surface. It paints itself: a
// change of its text or colours repaints it alone, never the form beneath.

#include <string_view>

#include "vcl/TColor.h"
#include "vcl/TCursor.h"
#include "vcl/TRect.h"
#include "vcl/native/NativeObject.h"

namespace vcl::native {

class NativeFont;
class NativeForm;

// Why a control is given the focus: a text box entered from elsewhere selects its whole text,
// but not when the window's activation hands the focus back.
enum class FocusReason { Program, WindowActivation };

class NativeControl : public NativeObject {
 public:
  virtual void PlaceOn(NativeForm& form) = 0;
  virtual void SetBounds(const TRect& bounds) = 0;
  virtual void SetFont(const NativeFont& font) = 0;
  // Its face (or background) and text colours; system colours follow the desktop's theme.
  virtual void SetColors(TColor face, TColor text) = 0;
  virtual void SetCursor(TCursor cursor) = 0;
  virtual void SetAccessibleName(std::string_view name) = 0;
  virtual void SetFocusable(bool focusable) = 0;
  [[nodiscard]] virtual bool HasFocus() const = 0;
  virtual void SetFocus(FocusReason reason) = 0;
};

// The keyboard focus moves by Tab from `first` to `second`.
void SetTabOrder(NativeControl& first, NativeControl& second);

}  // namespace vcl::native
