#pragma once
// What each X window manager does with the program's window hints, as the desktop suite measured
// it: one row a window manager. A window manager not in the table gets the defaults, which ask
// for nothing a window manager may take the wrong way.

#include <string_view>

namespace vcl::native {

struct WindowManagerTraits {
  // Takes the Motif hint "no resize" as refusing a drag on the frame and still lets the window be
  // maximised. Where it is false the hint is not given to a fixed window: the window manager
  // would take maximising away with it (openbox, kwin) or ignores it (mutter, metacity, marco),
  // and a drag on the edge is undone once it ends instead.
  bool refusesResizeKeepsMaximize = false;
};

// The traits of the window manager that names itself `name` (_NET_WM_NAME of its check window).
WindowManagerTraits TraitsOfWindowManager(std::string_view name);
// The traits of the window manager running on the X display now; the defaults where there is
// none or it is not in the table.
WindowManagerTraits RunningWindowManagerTraits();

}  // namespace vcl::native
