#include "widgets/ParkingWindow.h"

namespace vcl::native {

HWND ParkingWindow() {
  // Never shown, so never mapped on any screen; of the system's plainest class.
  static const HWND parking = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                              nullptr, GetModuleHandleW(nullptr), nullptr);
  return parking;
}

}  // namespace vcl::native
