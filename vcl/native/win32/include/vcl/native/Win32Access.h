#pragma once
// The Windows side of the floor's objects, for tests that drive the window system directly.

#include "vcl/native/WindowsApi.h"

namespace vcl::native {

class NativeForm;

HWND Win32Window(NativeForm& form);
// Delivers every message that waits now, paints included, as the event loop would.
void DeliverWaitingMessages();

}  // namespace vcl::native
