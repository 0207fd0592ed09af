#pragma once
// The native side of the application object: the toolkit, its event loop, the program's taskbar
// identity (title and icon), and the desktop session's end.

#include <memory>
#include <string>

#include "vcl/native/NativeObject.h"
#include "vcl/native/ProgramIdentity.h"

namespace vcl::native {

class ApplicationHost;

// How the desktop asked for the program's first window to be shown.
enum class ShowRequest { Normal, Maximized, MinimizedWithoutActivation };

class NativeApplication : public NativeObject {
 public:
  struct Started;
  // Prepares the process for the program and starts the toolkit, the program named by
  // `identity`: the running application, or none and why the program cannot start, in words
  // for one line. `argv0` is the program's name as started; `title` titles the taskbar entry and
  // every message box. Only one exists at a time.
  static Started Start(const ProgramIdentity& identity, const char* argv0,
                       const std::string& title);
  // The toolkit started as the process stands, with no preparation: for tests and measurements.
  static std::unique_ptr<NativeApplication> Create(const ProgramIdentity& identity,
                                                   const char* argv0, const std::string& title);

  // Who is told of the desktop session's end; set before the event loop first runs.
  virtual void SetHost(ApplicationHost& host) = 0;
  // The start-up show request handed to this process.
  [[nodiscard]] virtual ShowRequest StartupShowRequest() const = 0;

  // Runs the event loop until it takes a quit request.
  virtual void Run() = 0;
  // Posts a quit request: what already waits in the queue is delivered first.
  virtual void Quit() = 0;
  // Hides any pop-up (an open menu) still shown.
  virtual void HidePopups() = 0;
};

struct NativeApplication::Started {
  std::unique_ptr<NativeApplication> application;
  std::string problem;  // when there is no application
};

}  // namespace vcl::native
