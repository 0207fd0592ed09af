#include "vcl/native/Win32Access.h"

#include "application/Loop.h"
#include "widgets/FormWindow.h"

namespace vcl::native {

HWND Win32Window(NativeForm& form) {
  return FormHandle(form);
}

void DeliverWaitingMessages() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that ends on it
      return;
    }
    DeliverMessage(message);
  }
}

}  // namespace vcl::native
