/*
 * Finds what a window manager does with the hints by the name it states: the running one's name is
 * read from the X server at each call and compared with a constant table.
 */
#include "x11/WindowManagers.h"

#include <array>

#include "x11/X11Properties.h"

namespace vcl::native {
namespace {

struct WindowManagerRow {
  std::string_view name;  // as the window manager states it
  bool byPrefix;          // the name starts so, a version or a theme following
  WindowManagerTraits traits;
};

constexpr std::array Table{
    WindowManagerRow{"Openbox", false, {.refusesResizeKeepsMaximize = false}},
    WindowManagerRow{"Xfwm4", false, {.refusesResizeKeepsMaximize = true}},
    WindowManagerRow{"Mutter", false, {.refusesResizeKeepsMaximize = false}},
    WindowManagerRow{"GNOME Shell", false, {.refusesResizeKeepsMaximize = false}},
    WindowManagerRow{"KWin", false, {.refusesResizeKeepsMaximize = false}},
    WindowManagerRow{"Metacity", false, {.refusesResizeKeepsMaximize = false}},
    WindowManagerRow{"Marco", false, {.refusesResizeKeepsMaximize = false}},
    WindowManagerRow{"IceWM", true, {.refusesResizeKeepsMaximize = true}},
    WindowManagerRow{"Fluxbox", false, {.refusesResizeKeepsMaximize = true}},
};

}  // namespace

WindowManagerTraits TraitsOfWindowManager(std::string_view name) {
  for (const WindowManagerRow& row : Table) {
    // Any name that begins with "IceWM" matches that row; the other rows need the whole name, so
    // "Openbox" with anything after it gets the defaults.
    if (row.byPrefix ? name.starts_with(row.name) : name == row.name) {
      return row.traits;
    }
  }
  // An empty name, as where no window manager runs, matches no row either.
  return {};
}

WindowManagerTraits RunningWindowManagerTraits() {
  return TraitsOfWindowManager(X11WindowManagerName());
}

}  // namespace vcl::native
