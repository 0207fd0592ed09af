/*
 * Answers questions about the program's path, letter case and the screen through Win32, converting
 * text between UTF-8 and UTF-16 on the way.
 */
#include "vcl/native/Platform.h"

#include "vcl/native/WindowsApi.h"

#include <string>

#include "text/WideText.h"

namespace vcl::native {

std::string ExecutablePath(const char* argv0) {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return argv0 != nullptr ? argv0 : "";
    }
    // A path that fits gives its length without the terminator, so less than the buffer: with 260
    // characters, 259 is whole, while 260 means cut and doubles the buffer to 520.
    if (length < path.size()) {
      path.resize(length);
      return Narrow(path);
    }
    path.resize(path.size() * 2);  // cut short: a long path
  }
}

std::string LowerCase(std::string_view text) {
  std::wstring wide = Wide(text);
  if (!wide.empty()) {
    CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  }
  return Narrow(wide);
}

std::string_view FolderSeparators() {
  return "\\/";
}

int ScreenPixelsPerInch() {
  const HDC screen = GetDC(nullptr);
  const int density = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return density > 0 ? density : 96;
}

}  // namespace vcl::native
