#pragma once
// Properties written straight onto a top-level window on X, for what the toolkit will not write
// itself: an empty title (it would show the program's file name instead), the icon name that
// window lists and minimised windows show, and Motif hints finer than its window flags give.
// Nothing happens on other window systems.

#include <QByteArray>
#include <QMargins>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <string>
#include <string_view>

#include "windowsystem/MotifHints.h"

namespace vcl::native {

// Sets the window's title (WM_NAME, _NET_WM_NAME) to `title`, which may be empty.
void SetX11Title(QWidget& window, std::string_view title);
// Sets the window's icon name (WM_ICON_NAME, _NET_WM_ICON_NAME) to `name`, which may be empty.
void SetX11IconName(QWidget& window, std::string_view name);

// Sets the Motif hints (MotifHints.h) of the window.
void SetX11MotifHints(QWidget& window, std::uint32_t functions, std::uint32_t decorations);

// The window's size as the X server has it now, in device pixels: the toolkit's own idea may be
// behind when the window manager did not grant a resize and did not say so. Nothing (an invalid
// size) where there is no X server.
QSize X11WindowSize(QWidget& window);
// The frame the window manager says it puts round the window now (_NET_FRAME_EXTENTS), in the
// toolkit's pixels, fractions kept; null where it says none. Unlike the toolkit's measure, taken
// from the frame's geometry, it holds while the window manager animates the frame (openbox brings
// a restored window's frame up from the icon's place, cut to the title bar).
QMarginsF X11FrameExtents(QWidget& window);
// Asks the window manager for the frame it will put round the window, before the window is
// mapped (_NET_REQUEST_FRAME_EXTENTS), and waits a moment for the answer: the frame's width on
// each side in the toolkit's pixels, or null margins where no window manager answers or the
// widths are no whole number of them (odd device pixels at twice the density).
QMargins RequestX11FrameExtents(QWidget& window);
// Whether the window manager shows the window in its normal state now (WM_STATE), asked of the
// server: the toolkit may not have read the window manager's latest word yet. False where no
// window manager has said so, or there is no X server.
bool X11ShownNormal(QWidget& window);
// The frame the window manager states round the window now (_NET_FRAME_EXTENTS), in device
// pixels; null where it states none.
QMargins X11DeviceFrameExtents(QWidget& window);
// Places the window, past the toolkit, so that with `frame` round it (in device pixels) it stands
// centred on the whole screen counted in the screen's own pixels: X = (DW - W) / 2 rounded toward
// zero, never negative, W the outer width; the window's own corner goes to X plus the frame's
// left width (the toolkit's static gravity). The toolkit places in its own pixels, of which there
// are fewer at 1.5 or 2 times the density: a window it centres may stand a device pixel off.
// Nothing where there is no X server or the window has no native window yet.
void CentreX11Window(QWidget& window, const QMargins& frame);
// Whether the window's own corner stands where CentreX11Window puts it; true where that cannot be
// told (no X server, no native window).
bool X11WindowCentred(QWidget& window, const QMargins& frame);
// Asks for the window's size in device pixels, past the toolkit, which thinks it has it already.
void RequestX11WindowSize(QWidget& window, QSize size);

// The X event type of a native event, sent by the server or by another client alike; 0 for an
// event of another window system.
std::uint8_t X11EventType(const QByteArray& type, const void* message);
// Whether a native event says that the X window `window` was mapped.
bool IsX11MapNotify(const QByteArray& type, const void* message, WId window);
// Whether a native event tells the X window `window` of its place or size (ConfigureNotify),
// whoever sent it.
bool IsX11ConfigureNotify(const QByteArray& type, const void* message, WId window);

// What a native event tells the window `window` of a keyboard grab: another client (the window
// manager, for its window menu and its keyboard-driven move and resize) has taken the keyboard
// from it, or the keyboard is its own again. The server tells the focused window so through the
// mode of its focus events.
enum class X11KeyboardGrab { Unchanged, TakenElsewhere, Released };
X11KeyboardGrab X11KeyboardGrabChange(const QByteArray& type, const void* message, WId window);

// Whether a native event is a ConfigureNotify that another client sent the window `window`
// (as window managers do, and as any client can) stating a place or a size that the window does
// not have on the server.
bool IsFalseX11ConfigureNotify(const QByteArray& type, const void* message, WId window);
// Tells the toolkit the place and size the window has on the server, in the form a window
// manager tells them (a ConfigureNotify sent to the window).
void RestateX11Geometry(QWidget& window);

// Whether a native event says that a window manager has taken over the screen (it states its
// check window anew on the root window), replacing the one before or the first to run.
bool IsX11WindowManagerChange(const QByteArray& type, const void* message);

// Whether a mouse button is held down now, anywhere on the screen: while it is, a window manager
// may be resizing the window interactively. False where there is no X server.
bool X11PointerButtonHeld();
// The running window manager's name as it states it (_NET_WM_NAME of its check window), or empty.
std::string X11WindowManagerName();

}  // namespace vcl::native
