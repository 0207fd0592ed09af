#include "vcl/native/WindowsApi.h"

#include "vcl/native/NativeControl.h"
#include "widgets/ChildWindow.h"

namespace vcl::native {

void SetTabOrder(NativeControl& first, NativeControl& second) {
  // The dialog manager moves the focus by Tab through the form's children in their z-order.
  const HWND before = dynamic_cast<ChildWindow&>(first).Handle();
  const HWND after = dynamic_cast<ChildWindow&>(second).Handle();
  SetWindowPos(after, before, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace vcl::native
