/*
 * Carries function objects through the message queue: PostToLoop moves one to the heap and posts
 * its address, and the window procedure takes it back, runs it and deletes it. PreparePostedCalls
 * must succeed first, on the thread that runs the loop, because a window's messages go to the
 * thread that created it.
 */
#include "application/PostedCalls.h"

#include <memory>

#include "vcl/native/WindowsApi.h"

namespace vcl::native {
namespace {

constexpr UINT RunPostedCall = WM_APP + 1;
constexpr const wchar_t* PostedCallsClass = L"LumorkaPostedCalls";

HWND& CallWindow() {
  static HWND window = nullptr;
  return window;
}

LRESULT CALLBACK PostedCallsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == RunPostedCall) {
    // Ownership is taken before the call runs, so the function object is freed even if it throws.
    const std::unique_ptr<std::function<void()>> call(
        reinterpret_cast<std::function<void()>*>(lParam));
    try {
      (*call)();
    } catch (...) {
      // No failure leaves a window procedure.
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

bool PreparePostedCalls() {
  if (CallWindow() != nullptr) {
    return true;
  }
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW calls{};
  calls.cbSize = sizeof(calls);
  calls.lpfnWndProc = PostedCallsProc;
  calls.hInstance = instance;
  calls.lpszClassName = PostedCallsClass;
  if (RegisterClassExW(&calls) == 0) {
    return false;
  }
  // A message-only window: never shown, never mapped, in no window list.
  CallWindow() = CreateWindowExW(0, PostedCallsClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 instance, nullptr);
  return CallWindow() != nullptr;
}

void PostToLoop(std::function<void()> call) {
  auto posted = std::make_unique<std::function<void()>>(std::move(call));
  // The pointer is let go only after the post succeeds; if Windows refuses the message, posted
  // still owns the call and frees it unrun.
  if (PostMessageW(CallWindow(), RunPostedCall, 0, reinterpret_cast<LPARAM>(posted.get())) !=
      FALSE) {
    posted.release();  // the window's procedure takes it
  }
}

}  // namespace vcl::native
