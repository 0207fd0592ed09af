#pragma once
// A panel: a window of the floor's own class that draws its one-pixel raised bevel, its face and
// its centred caption, and takes clicks but never the focus.

#include "vcl/native/WindowsApi.h"

namespace vcl::native {

// The panels' window class, registered once before the first panel.
bool RegisterPanelClass();

}  // namespace vcl::native
