// Says what Windows itself holds of the top-level windows on the desktop (the same prefix's,
// under Wine), for tests that look from outside the program: one line a window, in UTF-8,
//     window class=CLASS title=TITLE rect=LEFT,TOP,RIGHT,BOTTOM client=WIDTH,HEIGHT
//            origin=X,Y visible=0|1 iconic=0|1 zoomed=0|1 enabled=0|1 focus=CLASS@TOP|none
// (origin: the client area's top left on the screen; focus: the focused control's class and its
// top in the client area), followed for a form by one line a text box, "  box top=TOP text=TEXT".
// followed, for a dialog (a message box), by one line a child: "  text=TEXT". Texts are written
// with a carriage return as \r, a line feed as \n and a backslash as \\.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Narrow(const wchar_t* text, int length) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
  return result;
}

std::string TextOf(HWND window) {
  wchar_t text[2048] = {};
  // A window whose program is busy (a box being made) answers late: not waited for long.
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 2048,
                      reinterpret_cast<LPARAM>(static_cast<wchar_t*>(text)), SMTO_ABORTIFHUNG, 2000,
                      &copied);
  const int length = static_cast<int>(copied);
  std::string escaped;
  for (const char letter : Narrow(text, length)) {
    switch (letter) {
      case '\r':
        escaped += "\\r";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\\':
        escaped += "\\\\";
        break;
      default:
        escaped += letter;
    }
  }
  return escaped;
}

std::string ClassOf(HWND window) {
  wchar_t name[256] = {};
  const int length = GetClassNameW(window, name, 256);
  return Narrow(name, length);
}

BOOL CALLBACK SayChild(HWND child, LPARAM /*unused*/) {
  std::printf("  text=%s\n", TextOf(child).c_str());
  return TRUE;
}

// A form's text box: its top in the client area, and its text.
BOOL CALLBACK SayBox(HWND child, LPARAM form) {
  if (ClassOf(child) == "Edit") {
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, reinterpret_cast<HWND>(form), reinterpret_cast<POINT*>(&place), 2);
    std::printf("  box top=%ld text=%s\n", place.top, TextOf(child).c_str());
  }
  return TRUE;
}

// Where the keyboard focus is in the form's thread: the focused control's class and top.
std::string FocusOf(HWND form) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info) == FALSE ||
      info.hwndFocus == nullptr || info.hwndFocus == form) {
    return "none";
  }
  RECT place{};
  GetWindowRect(info.hwndFocus, &place);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&place), 2);
  return ClassOf(info.hwndFocus) + "@" + std::to_string(place.top);
}

BOOL CALLBACK SayWindow(HWND window, LPARAM /*unused*/) {
  const std::string name = ClassOf(window);
  if (name != "LumorkaForm" && name != "#32770") {
    return TRUE;
  }
  RECT outer{};
  RECT client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  std::printf(
      "window class=%s title=%s rect=%ld,%ld,%ld,%ld client=%ld,%ld origin=%ld,%ld "
      "visible=%d iconic=%d zoomed=%d enabled=%d focus=%s\n",
      name.c_str(), TextOf(window).c_str(), outer.left, outer.top, outer.right, outer.bottom,
      client.right, client.bottom, origin.x, origin.y, IsWindowVisible(window) ? 1 : 0,
      IsIconic(window) ? 1 : 0, IsZoomed(window) ? 1 : 0, IsWindowEnabled(window) ? 1 : 0,
      FocusOf(window).c_str());
  if (name == "#32770") {
    EnumChildWindows(window, SayChild, 0);
  } else {
    EnumChildWindows(window, SayBox, reinterpret_cast<LPARAM>(window));
  }
  return TRUE;
}

}  // namespace

int main() {
  EnumWindows(SayWindow, 0);
  std::fflush(stdout);
  return 0;
}
