#pragma once
// The program's own writer of the size hints, standing in for the library call the toolkit
// writes them with (SizeHintsStandIn.cpp says why).

#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <cstdint>

namespace vcl::native {

// The flags by which the size hints say the window's place was chosen.
inline constexpr std::uint32_t SizeHintPlacedFlags =
    XCB_ICCCM_SIZE_HINT_US_POSITION | XCB_ICCCM_SIZE_HINT_P_POSITION;

// From now on the size hints of `window` state (x, y) as its chosen place, whatever place the
// toolkit writes there: the program placed it to the device pixel.
void RememberExactPlace(xcb_window_t window, std::int32_t x, std::int32_t y);

}  // namespace vcl::native
