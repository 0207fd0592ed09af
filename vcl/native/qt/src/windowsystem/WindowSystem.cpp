/*
 * Chooses, once per process, the implementation that answers for the platform the program runs on.
 * Under X the calls are passed on to the functions and watches of the x11 files; on Wayland a few
 * habits differ from the base class, whose neutral answers stand for the rest. Callers go through
 * Current() and use the same interface whichever was chosen.
 */
#include "windowsystem/WindowSystem.h"

#include <QGuiApplication>
#include <QString>
#include <utility>

#include "wayland/WaylandSession.h"
#include "x11/ClipboardHandover.h"
#include "x11/DestroyWatch.h"
#include "x11/WindowManagerWatch.h"
#include "x11/WindowManagers.h"
#include "x11/X11Properties.h"

namespace vcl::native {
namespace {

// On X: the window manager protocol.
class X11WindowSystem final : public WindowSystem {
 public:
  void SetTitle(QWidget& window, std::string_view title) override { SetX11Title(window, title); }
  void SetIconName(QWidget& window, std::string_view name) override {
    SetX11IconName(window, name);
  }
  void SetMotifHints(QWidget& window, std::uint32_t functions, std::uint32_t decorations) override {
    SetX11MotifHints(window, functions, decorations);
  }
  // The local struct puts the WindowManagerWatch behind the Watch interface: deleting the returned
  // pointer runs the virtual destructor and ends the member with it. The caller has to keep the
  // pointer, since dropping it ends the watch at once.
  [[nodiscard]] std::unique_ptr<Watch> WatchWindowManager(std::function<void()> changed) override {
    struct X11Watch final : Watch {
      explicit X11Watch(std::function<void()> changed) : watch(std::move(changed)) {}
      WindowManagerWatch watch;
    };
    return std::make_unique<X11Watch>(std::move(changed));
  }
  [[nodiscard]] std::unique_ptr<Watch> WatchWindowsDestroyedElsewhere() override {
    struct X11Watch final : Watch {
      DestroyWatch watch;
    };
    return std::make_unique<X11Watch>();
  }
  void HandOverClipboard(std::chrono::milliseconds bound) override {
    // Qualified, because the plain name would find this member function and call itself without
    // end.
    vcl::native::HandOverClipboard(bound);
  }

  // An empty name counts as no window manager.
  [[nodiscard]] bool WindowManagerRuns() override { return !X11WindowManagerName().empty(); }
  [[nodiscard]] bool RefusesResizeKeepsMaximize() override {
    return RunningWindowManagerTraits().refusesResizeKeepsMaximize;
  }
  [[nodiscard]] QMargins RequestFrameExtents(QWidget& window) override {
    return RequestX11FrameExtents(window);
  }
  [[nodiscard]] QMarginsF FrameExtents(QWidget& window) override { return X11FrameExtents(window); }
  [[nodiscard]] QMargins DeviceFrameExtents(QWidget& window) override {
    return X11DeviceFrameExtents(window);
  }
  [[nodiscard]] bool ShownNormal(QWidget& window) override { return X11ShownNormal(window); }

  [[nodiscard]] QSize WindowSize(QWidget& window) override { return X11WindowSize(window); }
  void RequestWindowSize(QWidget& window, QSize size) override {
    RequestX11WindowSize(window, size);
  }
  void CentreWindow(QWidget& window, const QMargins& frame) override {
    CentreX11Window(window, frame);
  }
  [[nodiscard]] bool WindowCentred(QWidget& window, const QMargins& frame) override {
    return X11WindowCentred(window, frame);
  }
  void RestateGeometry(QWidget& window) override { RestateX11Geometry(window); }

  [[nodiscard]] bool IsMapNotify(const QByteArray& type, const void* message, WId window) override {
    return IsX11MapNotify(type, message, window);
  }
  [[nodiscard]] bool IsConfigureNotify(const QByteArray& type, const void* message,
                                       WId window) override {
    return IsX11ConfigureNotify(type, message, window);
  }
  [[nodiscard]] bool IsFalseConfigureNotify(const QByteArray& type, const void* message,
                                            WId window) override {
    return IsFalseX11ConfigureNotify(type, message, window);
  }
  [[nodiscard]] KeyboardGrab KeyboardGrabChange(const QByteArray& type, const void* message,
                                                WId window) override {
    // There is no default, so a compiler that checks switches over enums can point out a value
    // added later. Unchanged, and a value outside the enum, reach the return at the end.
    switch (X11KeyboardGrabChange(type, message, window)) {
      case X11KeyboardGrab::Unchanged:
        break;
      case X11KeyboardGrab::TakenElsewhere:
        return KeyboardGrab::TakenElsewhere;
      case X11KeyboardGrab::Released:
        return KeyboardGrab::Released;
    }
    return KeyboardGrab::Unchanged;
  }
  [[nodiscard]] bool PointerButtonHeld() override { return X11PointerButtonHeld(); }
};

// On Wayland: the compositor places the windows and keeps no box of the program's modal.
class WaylandWindowSystem final : public WindowSystem {
 public:
  // The three flags are each the opposite of the base class's. What is not overridden here does
  // nothing or answers neutrally: both watches are null, for example, and WindowCentred() is true.
  [[nodiscard]] bool KeepsBoxesModal() override { return false; }
  [[nodiscard]] bool TellsWhenAResizeEnds() override { return false; }
  [[nodiscard]] bool GivesFocusBackAfterABox() override { return true; }
  [[nodiscard]] int FrameRoomBesideTitle() override { return QtFrameRoomBesideTitle(); }
};

}  // namespace

void WindowSystem::ShowMinimizedWithoutActivation(QWidget& window) {
  // show() goes by the attribute and the window state, so both are set before it. The attribute is
  // cleared afterwards, or later shows would not activate the window either.
  window.setAttribute(Qt::WA_ShowWithoutActivating);
  window.setWindowState(Qt::WindowMinimized);
  window.show();
  window.setAttribute(Qt::WA_ShowWithoutActivating, false);
}

WindowSystem& WindowSystem::Current() {
  // Initialised by the first call and never chosen again, so that call must come once the platform
  // name is known. "xcb" is Qt's name for its X platform; one that is neither X nor Wayland gets
  // the base class itself.
  static const std::unique_ptr<WindowSystem> current = []() -> std::unique_ptr<WindowSystem> {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
      return std::make_unique<X11WindowSystem>();
    }
    if (OnWayland()) {
      return std::make_unique<WaylandWindowSystem>();
    }
    return std::make_unique<WindowSystem>();
  }();
  return *current;
}

}  // namespace vcl::native
