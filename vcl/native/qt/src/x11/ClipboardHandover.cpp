/*
 * Offers the clipboard to the clipboard manager, waits for the answer in a nested event loop, then
 * clears whatever the program still owns. The request is made in the name of a window created just
 * for it, by which a native event filter knows the answer. What the answer says is not examined:
 * ownership is asked again after the wait and decides what is cleared.
 */
#include "x11/ClipboardHandover.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace vcl::native {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  // Blocks until the server replies; the reply is the caller's to free. The 0 has the server
  // create an atom it does not know yet, so a missing name is no failure.
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(
          connection,
          xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
          nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Ends `loop` when the manager answers the request made for `requestor`.
class AnswerWatch final : public QAbstractNativeEventFilter {
 public:
  AnswerWatch(xcb_window_t requestor, QEventLoop& loop) : requestor_(requestor), loop_(loop) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  AnswerWatch(const AnswerWatch&) = delete;
  AnswerWatch& operator=(const AnswerWatch&) = delete;
  AnswerWatch(AnswerWatch&&) = delete;
  AnswerWatch& operator=(AnswerWatch&&) = delete;
  ~AnswerWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
    constexpr std::uint8_t TypeBits = 0x7f;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The type is tested first, since only then is the message known to be an xcb event. A
    // SelectionNotify is sent by another client, which sets the top bit: 31 arrives as 159, and
    // 159 & 0x7f is 31 again.
    if (type == "xcb_generic_event_t" &&
        (event->response_type & TypeBits) == XCB_SELECTION_NOTIFY &&
        reinterpret_cast<const xcb_selection_notify_event_t*>(event)->requestor == requestor_) {
      loop_.quit();
      return true;
    }
    return false;
  }

 private:
  xcb_window_t requestor_;
  QEventLoop& loop_;
};

void AskManager(xcb_connection_t* connection, std::chrono::milliseconds bound) {
  const xcb_atom_t manager = Atom(connection, "CLIPBOARD_MANAGER");
  const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, manager),
                                    nullptr),
      &std::free);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  // Without an owner nobody would answer, and the loop would run for the whole bound.
  if (!owner || owner->owner == XCB_NONE || screen == nullptr) {
    return;
  }
  const xcb_window_t requestor = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, requestor, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  QEventLoop loop;
  {
    // Installed before the request goes out, and removed at the end of the block, while the loop
    // it refers to still exists.
    const AnswerWatch watch(requestor, loop);
    xcb_convert_selection(connection, requestor, manager, Atom(connection, "SAVE_TARGETS"),
                          Atom(connection, "_VCL_CLIPBOARD_SAVED"), XCB_CURRENT_TIME);
    // Requests wait in xcb's buffer until flushed, and the manager cannot answer one that was not
    // sent.
    xcb_flush(connection);
    // The loop serves the manager's requests for the clipboard's contents meanwhile.
    QTimer::singleShot(bound, &loop, &QEventLoop::quit);
    // Ends at the answer or after the bound, whichever comes first.
    loop.exec();
  }
  xcb_destroy_window(connection, requestor);
  xcb_flush(connection);
}

}  // namespace

void HandOverClipboard(std::chrono::milliseconds bound) {
  // Null when the application does not run on X, which ends the handover below.
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (connection == nullptr || clipboard == nullptr) {
    return;
  }
  if (clipboard->ownsClipboard()) {
    AskManager(connection, bound);
  }
  // A manager that took the contents owns the clipboard now; whatever is still the program's is
  // given up, the primary selection among it, which no manager keeps.
  for (const auto mode : {QClipboard::Clipboard, QClipboard::Selection}) {
    if ((mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection())) {
      clipboard->clear(mode);
    }
  }
}

}  // namespace vcl::native
