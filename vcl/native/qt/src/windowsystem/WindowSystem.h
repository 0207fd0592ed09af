#pragma once
// What the Qt floor's windows ask of the window system beneath the toolkit, in one interface. On
// X it is the window manager protocol (x11/); on Wayland the compositor's habits (wayland/);
// elsewhere (the offscreen platform of the tests) nothing, each answer the neutral one. The
// widgets never ask the window system themselves.

#include <QByteArray>
#include <QMargins>
#include <QMarginsF>
#include <QSize>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "windowsystem/MotifHints.h"

namespace vcl::native {

// What a native event tells a window of a keyboard grab by another client.
enum class KeyboardGrab { Unchanged, TakenElsewhere, Released };

class WindowSystem {
 public:
  WindowSystem() = default;
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;
  WindowSystem(WindowSystem&&) = delete;
  WindowSystem& operator=(WindowSystem&&) = delete;
  virtual ~WindowSystem() = default;

  // The one the toolkit's windows are on, chosen when first asked (the toolkit is up by then).
  static WindowSystem& Current();

  // --- what the window manager is told ---
  virtual void SetTitle(QWidget& /*window*/, std::string_view /*title*/) {}
  virtual void SetIconName(QWidget& /*window*/, std::string_view /*name*/) {}
  virtual void SetMotifHints(QWidget& /*window*/, std::uint32_t /*functions*/,
                             std::uint32_t /*decorations*/) {}
  // Shows the window minimised from the start, without activating it: the window manager takes
  // it in iconic (ICCCM's initial state, which the toolkit writes for a window not mapped yet),
  // so that it never shows or paints before it is first restored. With no window manager there
  // is no minimised state, and it shows normally.
  void ShowMinimizedWithoutActivation(QWidget& window);
  // Runs `changed` each time another window manager takes over, for as long as the watch
  // lives; none where no other can take over.
  class Watch {
   public:
    virtual ~Watch() = default;
  };
  [[nodiscard]] virtual std::unique_ptr<Watch> WatchWindowManager(
      std::function<void()> /*changed*/) {
    return nullptr;
  }

  // Closes each of the application's windows that another program destroys under it, for as
  // long as the watch lives; none where no other program can.
  [[nodiscard]] virtual std::unique_ptr<Watch> WatchWindowsDestroyedElsewhere() { return nullptr; }
  // At the program's end: hands what it holds on the clipboard to a clipboard manager, waiting
  // for it at most `bound`; nothing where there is none to hand it to.
  virtual void HandOverClipboard(std::chrono::milliseconds /*bound*/) {}

  // --- what the window manager says ---
  // Whether a window manager runs.
  [[nodiscard]] virtual bool WindowManagerRuns() { return false; }
  // Whether the running window manager takes the Motif hint "no resize" as refusing a drag on
  // the frame and still lets the window be maximised.
  [[nodiscard]] virtual bool RefusesResizeKeepsMaximize() { return false; }
  // The frame it will put round the window, asked before the window is mapped (toolkit pixels);
  // null where it does not answer.
  [[nodiscard]] virtual QMargins RequestFrameExtents(QWidget& /*window*/) { return {}; }
  // The frame it states round the window now, in the toolkit's pixels and in device pixels.
  [[nodiscard]] virtual QMarginsF FrameExtents(QWidget& /*window*/) { return {}; }
  [[nodiscard]] virtual QMargins DeviceFrameExtents(QWidget& /*window*/) { return {}; }
  // Whether it shows the window in its normal state now.
  [[nodiscard]] virtual bool ShownNormal(QWidget& /*window*/) { return false; }

  // --- the window's place and size on the server, past the toolkit ---
  // The size the server has (device pixels); invalid where it cannot be told.
  [[nodiscard]] virtual QSize WindowSize(QWidget& /*window*/) { return {}; }
  virtual void RequestWindowSize(QWidget& /*window*/, QSize /*size*/) {}
  // Centres the window, `frame` round it (device pixels), to the screen's own pixel; and whether
  // it stands so (true where that cannot be told).
  virtual void CentreWindow(QWidget& /*window*/, const QMargins& /*frame*/) {}
  [[nodiscard]] virtual bool WindowCentred(QWidget& /*window*/, const QMargins& /*frame*/) {
    return true;
  }
  // Tells the toolkit the place and size the window has on the server.
  virtual void RestateGeometry(QWidget& /*window*/) {}

  // --- native events of a window `window` ---
  [[nodiscard]] virtual bool IsMapNotify(const QByteArray& /*type*/, const void* /*message*/,
                                         WId /*window*/) {
    return false;
  }
  [[nodiscard]] virtual bool IsConfigureNotify(const QByteArray& /*type*/, const void* /*message*/,
                                               WId /*window*/) {
    return false;
  }
  // A statement of a place or size the window does not have, sent by another client.
  [[nodiscard]] virtual bool IsFalseConfigureNotify(const QByteArray& /*type*/,
                                                    const void* /*message*/, WId /*window*/) {
    return false;
  }
  [[nodiscard]] virtual KeyboardGrab KeyboardGrabChange(const QByteArray& /*type*/,
                                                        const void* /*message*/, WId /*window*/) {
    return KeyboardGrab::Unchanged;
  }
  // Whether a pointer button is held now (the window manager may be resizing interactively).
  [[nodiscard]] virtual bool PointerButtonHeld() { return false; }

  // --- habits ---
  // Whether the window manager keeps an open box of the program's modal: a compositor cannot be
  // told, and lets the user close the window under it.
  [[nodiscard]] virtual bool KeepsBoxesModal() { return true; }
  // Whether the end of an interactive resize is told (a compositor tells no client).
  [[nodiscard]] virtual bool TellsWhenAResizeEnds() { return true; }
  // Whether the focus goes back to a closed box's parent by the window system itself.
  [[nodiscard]] virtual bool GivesFocusBackAfterABox() { return false; }
  // The room the toolkit's own frame (where it draws one) needs beside a title.
  [[nodiscard]] virtual int FrameRoomBesideTitle() { return 0; }
};

}  // namespace vcl::native
