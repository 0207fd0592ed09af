#pragma once
// What the native application asks of the application object above it.

namespace vcl::native {

class ApplicationHost {
 public:
  virtual ~ApplicationHost() = default;

  // The desktop session is ending (log-off, shutdown, or the session's signal): the program
  // consents and ends.
  virtual void SessionEnding() = 0;
};

}  // namespace vcl::native
