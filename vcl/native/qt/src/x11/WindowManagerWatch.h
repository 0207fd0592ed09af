#pragma once
// Another window manager may take over the screen while the program runs (`openbox --replace`,
// or the first one started after the program). What the program's windows ask of the window
// manager depends on which one runs, so it is asked again then.

#include <QAbstractNativeEventFilter>
#include <functional>

namespace vcl::native {

class WindowManagerWatch final : public QAbstractNativeEventFilter {
 public:
  // Runs `changed` from the event loop each time a window manager takes over; only on X.
  explicit WindowManagerWatch(std::function<void()> changed);
  WindowManagerWatch(const WindowManagerWatch&) = delete;
  WindowManagerWatch& operator=(const WindowManagerWatch&) = delete;
  WindowManagerWatch(WindowManagerWatch&&) = delete;
  WindowManagerWatch& operator=(WindowManagerWatch&&) = delete;
  ~WindowManagerWatch() override;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  std::function<void()> changed_;
};

}  // namespace vcl::native
