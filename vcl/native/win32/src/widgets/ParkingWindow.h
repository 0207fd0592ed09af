#pragma once
// The hidden top-level window that holds a control's window until its form takes it: a child
// window needs a parent from the start.

#include "vcl/native/WindowsApi.h"

namespace vcl::native {

// Made on first use; null if Windows refuses.
HWND ParkingWindow();

}  // namespace vcl::native
