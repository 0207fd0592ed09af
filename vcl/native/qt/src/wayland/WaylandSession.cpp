#include "wayland/WaylandSession.h"

#include <QGuiApplication>
#include <QString>

namespace vcl::native {

bool OnWayland() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

int QtFrameRoomBesideTitle() {
  if (!OnWayland()) {
    return 0;
  }
  // The frame's three buttons of 18 pixels, 5 apart and 8 from the right edge, and 5 more before
  // the title; the title being centred, as much again on the left; and the frame's 3-pixel sides.
  constexpr int Buttons = 3 * 18 + 2 * 5 + 8 + 5;
  constexpr int Sides = 2 * 3;
  return 2 * Buttons - Sides;
}

}  // namespace vcl::native
