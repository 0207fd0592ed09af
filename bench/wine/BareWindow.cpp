// The benchmark's floor under Wine: a bare Win32 window of the program's client size below a
// one-item menu bar, centred and painted with the button face colour, and nothing else. What
// Wine, the X server and the window manager cost for a window; lumorka.exe is measured against it.
#include <windows.h>

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command*/, int show) {
  WNDCLASSEXW type{};
  type.cbSize = sizeof(type);
  type.lpfnWndProc = Procedure;
  type.hInstance = instance;
  type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  type.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  type.lpszClassName = L"BareWindow";
  RegisterClassExW(&type);
  const HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_STRING, 1, L"\x0424\x0430\x0439\x043b");  // "Файл"
  constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  RECT outer{0, 0, 391, 235};
  AdjustWindowRectEx(&outer, style, TRUE, 0);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  const HWND window = CreateWindowExW(
      0, L"BareWindow", L"Bare", style, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
      (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, bar, instance, nullptr);
  ShowWindow(window, show);
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
