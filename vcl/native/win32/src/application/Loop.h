#pragma once
// The event loop's pieces: what must exist before the first window, and one message delivered.

#include "vcl/native/WindowsApi.h"

namespace vcl::native {

// Registers the floor's window classes and makes its hidden windows; false if Windows refuses.
bool PrepareWindows();

// One message, as the loop delivers it: the dialog manager's keys first (Tab, Space and Enter on
// a focused button) for a form's window, then translated and dispatched.
void DeliverMessage(MSG& message);

}  // namespace vcl::native
