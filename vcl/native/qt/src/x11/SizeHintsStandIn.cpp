// The toolkit writes every window's size hints (WM_NORMAL_HINTS) through the library call
// xcb_icccm_set_wm_normal_hints. Defined here, in the program, it stands in for the library's:
// the executable's symbols come first, and the build exports this one to the toolkit's platform
// plugin, loaded at run time (lumorka_native_program). So the hints are right the moment they are
// written, with no second write a window manager could read in between. Verified with Qt 6.4.2:
// - scaling, the toolkit puts in a resize step of its scaled pixel (2 at 1.5 or 2 times) from a
//   base of minus that, and a window manager that honours steps (mutter) rounds the fixed
//   window's size to it; the layer's windows never ask for a step;
// - the place the hints state is the toolkit's, in its own (at 1.5 or 2 times, coarser) pixels;
//   where the program placed a window to the device pixel, they state that place instead.
#include "x11/SizeHintsStandIn.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace vcl::native {
namespace {

// The last few windows placed to the device pixel (the main window and a greeting at most are
// shown at once), and where.
struct ExactPlace {
  xcb_window_t window = XCB_NONE;
  std::int32_t x = 0;
  std::int32_t y = 0;
};
std::array<ExactPlace, 4> exactPlaces{};
std::size_t nextExactPlace = 0;

}  // namespace

void RememberExactPlace(xcb_window_t window, std::int32_t x, std::int32_t y) {
  auto* found = std::ranges::find(exactPlaces, window, &ExactPlace::window);
  if (found == exactPlaces.end()) {
    found = exactPlaces.begin() + static_cast<std::ptrdiff_t>(nextExactPlace);
    nextExactPlace = (nextExactPlace + 1) % exactPlaces.size();
  }
  *found = {window, x, y};
}

}  // namespace vcl::native

extern "C" xcb_void_cookie_t xcb_icccm_set_wm_normal_hints(xcb_connection_t* c, xcb_window_t window,
                                                           xcb_size_hints_t* hints) {
  using vcl::native::exactPlaces;
  xcb_size_hints_t written = *hints;
  written.flags &=
      ~static_cast<std::uint32_t>(XCB_ICCCM_SIZE_HINT_P_RESIZE_INC | XCB_ICCCM_SIZE_HINT_BASE_SIZE);
  if (const auto* exact = std::ranges::find(exactPlaces, window, &vcl::native::ExactPlace::window);
      exact != exactPlaces.end() && (written.flags & vcl::native::SizeHintPlacedFlags) != 0) {
    written.x = exact->x;
    written.y = exact->y;
  }
  constexpr std::uint32_t Words = sizeof written / sizeof(std::uint32_t);
  return xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                             XCB_ATOM_WM_SIZE_HINTS, 32, Words, &written);
}
