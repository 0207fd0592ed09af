/*
 * Replaces a window's title or icon name directly on the X server over Qt's own xcb connection.
 * Both setters pass a predefined legacy atom and the name of its modern counterpart to one helper,
 * which writes the two properties and flushes.
 */
#include "X11Properties.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <memory>

namespace vcl::native {
namespace {

// Waits for the server's answer, one round trip per call; the 0 has the server create a name it
// does not know yet. A failed request gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  const auto cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
  // xcb allocates the reply with malloc and leaves freeing it to the caller.
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The legacy property in Latin-1 text, the EWMH one in UTF-8.
void SetNamePair(QWidget& window, xcb_atom_t legacy, std::string_view modern,
                 std::string_view value) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) {
    return;
  }
  xcb_connection_t* connection = x11->connection();
  // winId() creates the native window if there is none yet.
  const auto window_id = static_cast<xcb_window_t>(window.winId());
  const QByteArray latin1 =
      QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())).toLatin1();
  const auto length = [](auto size) { return static_cast<std::uint32_t>(size); };
  // Lengths count bytes in format 8: "é" is 1 here but 2 in the UTF-8 property below.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_id, legacy, XCB_ATOM_STRING, 8,
                      length(latin1.size()), latin1.constData());
  const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
  const xcb_atom_t atom = Atom(connection, modern);
  if (utf8 != XCB_ATOM_NONE && atom != XCB_ATOM_NONE) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_id, atom, utf8, 8,
                        length(value.size()), value.data());
  }
  // xcb only queues the changes; without a flush they could sit in its buffer.
  xcb_flush(connection);
}

}  // namespace

void SetX11Title(QWidget& window, std::string_view title) {
  SetNamePair(window, XCB_ATOM_WM_NAME, "_NET_WM_NAME", title);
}

void SetX11IconName(QWidget& window, std::string_view name) {
  SetNamePair(window, XCB_ATOM_WM_ICON_NAME, "_NET_WM_ICON_NAME", name);
}

}  // namespace vcl::native
