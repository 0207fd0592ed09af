#pragma once
// The native side of the application object: the toolkit, its event loop, the program's taskbar
// identity (title and icon), and the desktop session's end.

#include <memory>
#include <string>

#include "vcl/native/NativeObject.h"

namespace vcl::native {

class ApplicationHost;

class NativeApplication : public NativeObject {
 public:
  // `argv0` is the program's name as started; `title` titles the taskbar entry and every message
  // box. Only one exists at a time.
  static std::unique_ptr<NativeApplication> Create(const char* argv0, const std::string& title,
                                                   ApplicationHost& host);

  // Runs the event loop until it takes a quit request.
  virtual void Run() = 0;
  // Posts a quit request: what already waits in the queue is delivered first.
  virtual void Quit() = 0;
  // Hides any pop-up (an open menu) still shown.
  virtual void HidePopups() = 0;
};

}  // namespace vcl::native
