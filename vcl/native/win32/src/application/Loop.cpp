/*
 * Readies the window classes and hidden windows, then routes messages to the dialog manager or to
 * ordinary dispatch.
 */
#include "application/Loop.h"

#include "application/PostedCalls.h"
#include "widgets/FormWindow.h"
#include "widgets/PanelControl.h"
#include "widgets/ParkingWindow.h"

namespace vcl::native {

bool PrepareWindows() {
  // The first outcome is kept, a refusal included: later calls return it without trying again.
  static const bool prepared = RegisterFormClass() && RegisterPanelClass() &&
                               PreparePostedCalls() && ParkingWindow() != nullptr;
  return prepared;
}

void DeliverMessage(MSG& message) {
  const HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (root != nullptr && IsFormWindow(root) && IsDialogMessageW(root, &message) != FALSE) {
    return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace vcl::native
