#pragma once
// The Motif hints (_MOTIF_WM_HINTS): what the window manager may do with a window and what it
// draws on its frame.

#include <cstdint>

namespace vcl::native {

enum MotifFunction : std::uint32_t {
  MotifResize = 1U << 1U,
  MotifMove = 1U << 2U,
  MotifMinimize = 1U << 3U,
  MotifMaximize = 1U << 4U,
  MotifClose = 1U << 5U
};
enum MotifDecoration : std::uint32_t {
  MotifBorder = 1U << 1U,
  MotifResizeHandle = 1U << 2U,
  MotifTitle = 1U << 3U,
  MotifMenu = 1U << 4U,
  MotifMinimizeButton = 1U << 5U,
  MotifMaximizeButton = 1U << 6U
};

}  // namespace vcl::native
