// Does to the program's forms what Windows does when a log-off is asked for and another program
// refuses it: each form is asked whether the session may end, then told that it does not. Says
// "consented=1" for a form that agreed, "consented=0" for one that refused; status 2 when there
// is no form.
#include <windows.h>

#include <cstdio>

namespace {

int forms = 0;

BOOL CALLBACK CancelEnd(HWND window, LPARAM /*unused*/) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (lstrcmpW(name, L"LumorkaForm") != 0) {
    return TRUE;
  }
  ++forms;
  DWORD_PTR consented = 0;
  SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                      &consented);
  std::printf("consented=%d\n", consented != 0 ? 1 : 0);
  std::fflush(stdout);
  SendMessageTimeoutW(window, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                      nullptr);
  return TRUE;
}

}  // namespace

int main() {
  EnumWindows(CancelEnd, 0);
  return forms > 0 ? 0 : 2;
}
