#pragma once
// Another program may destroy one of the program's windows under it (XDestroyWindow, as
// `xdotool windowclose` does): the main window, an open message box or an open drop-down. Left
// alone, the toolkit would go on as if the window were there: a message box would keep the
// program modal for good, a drop-down would swallow the next click. Such a window is closed
// instead, as its close box or a click elsewhere would close it.

#include <QAbstractNativeEventFilter>

namespace vcl::native {

class DestroyWatch final : public QAbstractNativeEventFilter {
 public:
  // Watches every top-level window of the application while it lives; only on X.
  DestroyWatch();
  DestroyWatch(const DestroyWatch&) = delete;
  DestroyWatch& operator=(const DestroyWatch&) = delete;
  DestroyWatch(DestroyWatch&&) = delete;
  DestroyWatch& operator=(DestroyWatch&&) = delete;
  ~DestroyWatch() override;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;
};

}  // namespace vcl::native
