#pragma once
// Menus as Windows keeps them: a menu bar and drop-downs of commands, each command known by the
// number Windows hands back in WM_COMMAND once the menu has closed.

#include "vcl/native/WindowsApi.h"

#include "vcl/native/NativeMenuBar.h"

namespace vcl::native {

// The bar's menu, from now on drawn again in `window` whenever it changes.
HMENU AttachMenuBar(NativeMenuBar& bar, HWND window);
// Delivers the command of that number, if it is one of the program's.
void DeliverMenuCommand(WORD command);

}  // namespace vcl::native
