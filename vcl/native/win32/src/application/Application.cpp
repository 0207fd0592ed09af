// The application on Windows: the thread's message loop, the show request the process was
// started with, and the session's end.
#include "vcl/native/WindowsApi.h"

#include <objbase.h>

#include <memory>
#include <string>

#include "application/ApplicationState.h"
#include "application/Loop.h"
#include "vcl/native/NativeApplication.h"
#include "vcl/native/host/ApplicationHost.h"

namespace vcl::native {
namespace {

// Windows hands every process the show request of its launcher (a shortcut's "Run: Maximised",
// say) in its start-up information; there is no other channel on this platform.
ShowRequest StartupShowRequestOfProcess() {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  GetStartupInfoW(&startup);
  if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) {
    return ShowRequest::Normal;
  }
  switch (startup.wShowWindow) {
    case SW_SHOWMAXIMIZED:
      return ShowRequest::Maximized;
    case SW_SHOWMINNOACTIVE:
      return ShowRequest::MinimizedWithoutActivation;
    default:
      return ShowRequest::Normal;
  }
}

class Application final : public NativeApplication {
 public:
  explicit Application(const std::string& title)
      : showRequest_(StartupShowRequestOfProcess()),
        // COM, for assistive technology to reach the windows' accessible objects.
        com_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    SetApplicationTitle(title);
  }
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  Application(Application&&) = delete;
  Application& operator=(Application&&) = delete;
  ~Application() override {
    SetCurrentHost(nullptr);
    if (com_) {
      CoUninitialize();
    }
  }

  void SetHost(ApplicationHost& host) override { SetCurrentHost(&host); }
  [[nodiscard]] ShowRequest StartupShowRequest() const override { return showRequest_; }

  void Run() override {
    // GetMessage blocks on an empty queue: while the user does nothing, nothing runs.
    MSG message{};
    while (true) {
      const BOOL got = GetMessageW(&message, nullptr, 0, 0);
      if (got == 0 || got == -1) {
        break;  // the quit request, or a queue that is gone
      }
      DeliverMessage(message);
    }
  }

  void Quit() override { PostQuitMessage(0); }

  void HidePopups() override { EndMenu(); }

 private:
  ShowRequest showRequest_;
  bool com_;
};

}  // namespace

NativeApplication::Started NativeApplication::Start(const ProgramIdentity& identity,
                                                    const char* argv0, const std::string& title) {
  // Windows has no environment variable for the show request, and no display to look for: a
  // desktop program of the session always has its desktop.
  std::unique_ptr<NativeApplication> application = Create(identity, argv0, title);
  if (application == nullptr) {
    return {nullptr, "Windows refused the program's window classes"};
  }
  return {std::move(application), {}};
}

std::unique_ptr<NativeApplication> NativeApplication::Create(const ProgramIdentity& /*identity*/,
                                                             const char* /*argv0*/,
                                                             const std::string& title) {
  if (!PrepareWindows()) {
    return nullptr;
  }
  return std::make_unique<Application>(title);
}

}  // namespace vcl::native
