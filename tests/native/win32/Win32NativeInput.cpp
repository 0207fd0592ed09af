// The conformance group's input on the Win32 floor: the messages Windows posts for a user's mouse
// and keys, posted to the window under the point or with the focus. The menu is worked with its
// keys (F10's menu mode, arrows, Enter), the way Windows' own menu loop reads them.
#include "vcl/native/WindowsApi.h"

#include "tests/native/NativeInput.h"
#include "vcl/native/Win32Access.h"

namespace conformance {
namespace {

HWND FocusIn(vcl::native::NativeForm& form) {
  const HWND focus = GetFocus();
  return focus != nullptr ? focus : vcl::native::Win32Window(form);
}

void PostKey(HWND window, UINT key) {
  const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  PostMessageW(window, WM_KEYDOWN, key, static_cast<LPARAM>(1U | (scan << 16U)));
  PostMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(1U | (scan << 16U) | 0xC0000000U));
}

// The message box of the thread, once it shows: told to the test, then dismissed by Return.
HHOOK answerHook = nullptr;
std::function<void(std::string, std::string)> answerSeen;

std::string TextOf(HWND window) {
  wchar_t text[1024] = {};
  const int length = GetWindowTextW(window, text, 1024);
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
  return result;
}

LRESULT CALLBACK AnswerBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && answerSeen) {
    const auto box = reinterpret_cast<HWND>(wParam);
    wchar_t className[16] = {};
    GetClassNameW(box, className, 16);
    if (std::wstring_view(className) == L"#32770") {
      // The box's text is its static control 0xFFFF.
      answerSeen(TextOf(box), TextOf(GetDlgItem(box, 0xFFFF)));
      answerSeen = nullptr;
      UnhookWindowsHookEx(answerHook);
      answerHook = nullptr;
      PostKey(box, VK_RETURN);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class Win32NativeInput final : public NativeInput {
 public:
  void Settle() override {
    for (int round = 0; round < 4; ++round) {
      vcl::native::DeliverWaitingMessages();
    }
  }

  void Click(vcl::native::NativeForm& form, int x, int y) override {
    const HWND window = vcl::native::Win32Window(form);
    POINT point{x, y};
    HWND target = ChildWindowFromPointEx(window, point, CWP_SKIPINVISIBLE);
    if (target == nullptr) {
      target = window;
    }
    MapWindowPoints(window, target, &point, 1);
    const LPARAM at = MAKELPARAM(point.x, point.y);
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(target, WM_LBUTTONUP, 0, at);
  }

  void Press(vcl::native::NativeForm& form, Key key) override {
    constexpr UINT Keys[] = {VK_TAB, VK_SPACE, VK_RETURN, VK_ESCAPE};
    PostKey(FocusIn(form), Keys[static_cast<int>(key)]);
  }

  void Type(vcl::native::NativeForm& form, std::string_view text) override {
    const HWND focus = FocusIn(form);
    for (const char letter : text) {
      PostMessageW(focus, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(letter)), 1);
    }
  }

  void ChooseMenuCommand(vcl::native::NativeForm& form, int menu, int command) override {
    const HWND window = vcl::native::Win32Window(form);
    // What the menu loop reads once it runs: to the drop-down, down to the command, Enter.
    PostKey(window, VK_DOWN);
    for (int i = 0; i < menu; ++i) {
      PostKey(window, VK_RIGHT);
    }
    for (int i = 0; i < command; ++i) {
      PostKey(window, VK_DOWN);
    }
    PostKey(window, VK_RETURN);
    // F10: the menu bar's first item selected, its loop running until the command is chosen.
    SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
  }

  [[nodiscard]] bool MenuOpen() const override {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(GetCurrentThreadId(), &info);
    return (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0;
  }

  void AnswerNextMessageBox(std::function<void(std::string, std::string)> seen) override {
    answerSeen = std::move(seen);
    answerHook = SetWindowsHookExW(WH_CBT, AnswerBox, nullptr, GetCurrentThreadId());
  }
};

}  // namespace

std::unique_ptr<NativeInput> NativeInput::Create() {
  return std::make_unique<Win32NativeInput>();
}

}  // namespace conformance
