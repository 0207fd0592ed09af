#pragma once
// What a form asks of the control behind one of its child windows, for the messages a child sends
// its parent: a notification (WM_COMMAND), its background (WM_CTLCOLOR...), its pointer.

#include "vcl/TCursor.h"
#include "vcl/native/WindowsApi.h"

namespace vcl::native {

class ChildMessages {
 public:
  ChildMessages() = default;
  ChildMessages(const ChildMessages&) = delete;
  ChildMessages& operator=(const ChildMessages&) = delete;
  ChildMessages(ChildMessages&&) = delete;
  ChildMessages& operator=(ChildMessages&&) = delete;
  virtual ~ChildMessages() = default;

  // The control behind a child window of a form (every one is the floor's), or null.
  static ChildMessages* Of(HWND window) {
    return window != nullptr
               ? reinterpret_cast<ChildMessages*>(GetWindowLongPtrW(window, GWLP_USERDATA))
               : nullptr;
  }

  [[nodiscard]] virtual TCursor Cursor() const = 0;
  // A notification the control sent its form (a button's click).
  virtual void Command(WORD code) = 0;
  // Enter pressed while the control has the focus, which the dialog manager tells the form as
  // its IDOK command (it presses only a default button itself, and a form has none).
  virtual void EnterPressed() = 0;
  // The brush a standard control fills its background with, its colours set on `dc`; null for
  // the control's own.
  virtual HBRUSH Background(HDC dc) = 0;
};

}  // namespace vcl::native
