/*
 * Reads and writes window properties, geometry and events through xcb, on the connection the
 * toolkit already holds. What needs the server starts from Connection or FirstScreen and gives up
 * early with a neutral answer where they are null. The atoms are interned once and shared; all
 * else is asked of the server anew at each call, so a reader blocks for a round trip. Writers end
 * with a flush, as their requests could otherwise stay in the client's buffer. Centring also hands
 * its place to RememberExactPlace, so that hints written later agree with it.
 */
#include "x11/X11Properties.h"

#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include <iconv.h>

#include "x11/SizeHintsStandIn.h"

namespace vcl::native {
namespace {

// Null where the application does not run on X. The connection belongs to the toolkit and is not
// closed here.
xcb_connection_t* Connection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// The atoms written here, asked for together the first time: one round trip to the server
// instead of one for each.
struct Atoms {
  xcb_atom_t utf8String = XCB_ATOM_NONE;
  xcb_atom_t netWmName = XCB_ATOM_NONE;
  xcb_atom_t netWmIconName = XCB_ATOM_NONE;
  xcb_atom_t motifWmHints = XCB_ATOM_NONE;
  xcb_atom_t compoundText = XCB_ATOM_NONE;
  xcb_atom_t netSupportingWmCheck = XCB_ATOM_NONE;
  xcb_atom_t netSupported = XCB_ATOM_NONE;
  xcb_atom_t netRequestFrameExtents = XCB_ATOM_NONE;
  xcb_atom_t netFrameExtents = XCB_ATOM_NONE;
  xcb_atom_t wmState = XCB_ATOM_NONE;
};

const Atoms& KnownAtoms(xcb_connection_t* connection) {
  // The initialiser runs once, with the connection of the first call; later calls get the same
  // atoms, whatever they pass. The connection must not be null.
  static const Atoms atoms = [connection] {
    // The order must follow that of the members of Atoms, which are filled by position below: the
    // fifth name, COMPOUND_TEXT, becomes found[4] and so compoundText. A new atom goes into the
    // same place in both.
    constexpr std::array<std::string_view, 10> names = {
        "UTF8_STRING",        "_NET_WM_NAME",
        "_NET_WM_ICON_NAME",  "_MOTIF_WM_HINTS",
        "COMPOUND_TEXT",      "_NET_SUPPORTING_WM_CHECK",
        "_NET_SUPPORTED",     "_NET_REQUEST_FRAME_EXTENTS",
        "_NET_FRAME_EXTENTS", "WM_STATE"};
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i) {
      // All requests go out before the first reply is read, hence the two loops. The 0 has the
      // server create an atom it does not know yet, so XCB_ATOM_NONE is left only where a request
      // failed.
      cookies.at(i) = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(names.at(i).size()),
                                      names.at(i).data());
    }
    std::array<xcb_atom_t, names.size()> found{};
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
          xcb_intern_atom_reply(connection, cookies.at(i), nullptr), &std::free);
      found.at(i) = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }
    return Atoms{found[0], found[1], found[2], found[3], found[4],
                 found[5], found[6], found[7], found[8], found[9]};
  }();
  return atoms;
}

// Points into the connection's own setup data, so it is not to be freed. A null connection gives a
// null screen, so callers need to test only the screen.
const xcb_screen_t* FirstScreen(xcb_connection_t* connection) {
  return connection != nullptr ? xcb_setup_roots_iterator(xcb_get_setup(connection)).data : nullptr;
}

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

// A window's property as the server has it now, up to `words` 32-bit words of it.
PropertyReply Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                       xcb_atom_t type, std::uint32_t words) {
  // A failed request, as for a window that is gone, gives a null pointer and its error is dropped.
  // A property that is not set gives a reply of format 0, and one of another type an empty value,
  // which is why callers check format and length before they read.
  return {xcb_get_property_reply(
              connection, xcb_get_property(connection, 0, window, name, type, 0, words), nullptr),
          &std::free};
}

// One character in one of the ISO 8859 right halves that compound text designates, with the
// final byte that designates it: the byte, or nothing if that set lacks the character.
struct RightHalf {
  const char* name;
  char designation;
};
// Searched from the top, so a character that several sets have takes the first of them. Latin-1
// leads because CompoundText starts with it in force and then needs no escape for it.
constexpr std::array<RightHalf, 9> RightHalves = {{{"ISO-8859-1", 'A'},
                                                   {"ISO-8859-2", 'B'},
                                                   {"ISO-8859-3", 'C'},
                                                   {"ISO-8859-4", 'D'},
                                                   {"ISO-8859-5", 'L'},
                                                   {"ISO-8859-6", 'G'},
                                                   {"ISO-8859-7", 'F'},
                                                   {"ISO-8859-8", 'H'},
                                                   {"ISO-8859-9", 'M'}}};

// Gives nothing as well where iconv does not know the character set; the search then goes on with
// the next one.
std::optional<char> InRightHalf(const char* charset, const QByteArray& character) {
  const iconv_t converter = iconv_open(charset, "UTF-8");
  // iconv_open says it failed with the handle -1.
  if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
    return std::nullopt;
  }
  // iconv wants a pointer to writable input and moves it along, so it works on a copy.
  QByteArray input = character;
  char* in = input.data();
  auto inLeft = static_cast<std::size_t>(input.size());
  std::array<char, 4> output{};
  char* out = output.data();
  std::size_t outLeft = output.size();
  const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  // Accepted only if the whole input became exactly one byte (3 of the 4 output bytes left) in the
  // right half. "é", C3 A9 in UTF-8, becomes E9 in ISO-8859-1 and passes; bytes below A0 are ASCII
  // or control codes.
  if (converted == static_cast<std::size_t>(-1) || inLeft != 0 || outLeft != output.size() - 1 ||
      static_cast<unsigned char>(output[0]) < 0xA0) {
    return std::nullopt;
  }
  return output[0];
}

// The first right half that has the character: its designation and the character's byte.
std::optional<std::pair<char, char>> InSomeRightHalf(const QByteArray& character) {
  for (const RightHalf& set : RightHalves) {
    if (const std::optional<char> byte = InRightHalf(set.name, character)) {
      return std::pair{set.designation, *byte};
    }
  }
  return std::nullopt;
}

// `text` as X's compound text, which every client of the old text properties decodes into its
// own locale: ASCII as it is, other characters in the ISO 8859 right half that has them, and
// what none has as an UTF-8 segment.
QByteArray CompoundText(const QString& text) {
  // ISO 2022 escapes: into and out of an UTF-8 segment, and a right half designated.
  constexpr const char* IntoUtf8 = "\x1b%G";
  constexpr const char* OutOfUtf8 = "\x1b%@";
  constexpr const char* Designate = "\x1b-";
  QByteArray encoded;
  // Two pieces of state run through the loop: the right half last designated, and whether an UTF-8
  // segment is open. "aя日" becomes 61, then ESC - L and EF, then ESC % G, E6 97 A5 and ESC % @.
  char designated = 'A';  // Latin-1 is the right half in force at the start
  bool inUtf8 = false;
  // Goes by whole code points: a character that takes two QChars is still one step and is never
  // split between segments.
  for (const char32_t character : text.toUcs4()) {
    const QByteArray utf8 = QString::fromUcs4(&character, 1).toUtf8();
    if (character < 0x80) {
      // An open segment has to be closed before ASCII is written plainly.
      if (inUtf8) {
        encoded += OutOfUtf8;
        inUtf8 = false;
      }
      encoded += utf8;
      continue;
    }
    // Inside an open segment the right halves are not tried: in "日я" both characters are written
    // as UTF-8, and the segment runs on until ASCII or the end of the text.
    if (!inUtf8) {
      const std::optional<std::pair<char, char>> found = InSomeRightHalf(utf8);
      if (found) {
        const auto [designation, byte] = *found;
        // A designation holds until the next one, also across ASCII, so the escape is written only
        // on a change: "яя" is ESC - L, EF, EF.
        if (designation != designated) {
          encoded += Designate;
          encoded += designation;
          designated = designation;
        }
        encoded += byte;
        continue;
      }
      encoded += IntoUtf8;
      inUtf8 = true;
    }
    encoded += utf8;
  }
  // Text that ends in a segment closes it, so the encoded text always ends outside UTF-8.
  if (inUtf8) {
    encoded += OutOfUtf8;
  }
  return encoded;
}

// The legacy property in Latin-1 text where that holds it, otherwise in compound text; the EWMH
// one in UTF-8.
void SetNamePair(QWidget& window, xcb_atom_t legacy, xcb_atom_t Atoms::*modern,
                 std::string_view value) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) {
    return;
  }
  // winId() creates the native window if there is none yet, so a name can be set before the window
  // is first shown. The readers below use internalWinId(), which creates nothing and is 0 then.
  const auto window_id = static_cast<xcb_window_t>(window.winId());
  const Atoms& atoms = KnownAtoms(connection);
  const QString text = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
  // Looks at UTF-16 units; the halves of a surrogate pair lie above 0xFF, so such text counts as
  // not Latin-1.
  const bool latin1 = std::all_of(text.begin(), text.end(),
                                  [](QChar character) { return character.unicode() <= 0xFF; });
  const bool compound = !latin1 && atoms.compoundText != XCB_ATOM_NONE;
  // Without the COMPOUND_TEXT atom the text goes out as Latin-1 all the same, and characters
  // outside that set are lost in the legacy property; the UTF-8 one still has them.
  const QByteArray legacyText = compound ? CompoundText(text) : text.toLatin1();
  const auto length = [](auto size) { return static_cast<std::uint32_t>(size); };
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_id, legacy,
                      compound ? atoms.compoundText : xcb_atom_t{XCB_ATOM_STRING}, 8,
                      length(legacyText.size()), legacyText.constData());
  const xcb_atom_t utf8 = atoms.utf8String;
  const xcb_atom_t atom = atoms.*modern;
  if (utf8 != XCB_ATOM_NONE && atom != XCB_ATOM_NONE) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_id, atom, utf8, 8,
                        length(value.size()), value.data());
  }
  xcb_flush(connection);
}

}  // namespace

void SetX11Title(QWidget& window, std::string_view title) {
  SetNamePair(window, XCB_ATOM_WM_NAME, &Atoms::netWmName, title);
}

void SetX11IconName(QWidget& window, std::string_view name) {
  SetNamePair(window, XCB_ATOM_WM_ICON_NAME, &Atoms::netWmIconName, name);
}

void SetX11MotifHints(QWidget& window, std::uint32_t functions, std::uint32_t decorations) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) {
    return;
  }
  const xcb_atom_t hints = KnownAtoms(connection).motifWmHints;
  if (hints == XCB_ATOM_NONE) {
    return;
  }
  // Both flags are set whatever the arguments are, so a 0 in either states "none" instead of
  // leaving the choice to the window manager.
  constexpr std::uint32_t FunctionsGiven = 1U << 0U;
  constexpr std::uint32_t DecorationsGiven = 1U << 1U;
  // flags, functions, decorations, input mode, status
  const std::array<std::uint32_t, 5> value = {FunctionsGiven | DecorationsGiven, functions,
                                              decorations, 0, 0};
  // The atom serves as the property's name and as its type. With format 32 the length counts
  // words, here 5, not bytes.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      hints, hints, 32, static_cast<std::uint32_t>(value.size()), value.data());
  xcb_flush(connection);
}

// In device pixels, not the toolkit's scaled ones. An invalid size means that there is no X, no
// native window yet or no reply; CentredOwnCorner relies on that to give up.
QSize X11WindowSize(QWidget& window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || window.internalWinId() == 0) {
    return {};
  }
  const auto cookie =
      xcb_get_geometry(connection, static_cast<xcb_window_t>(window.internalWinId()));
  const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> reply(
      xcb_get_geometry_reply(connection, cookie, nullptr), &std::free);
  return reply ? QSize(reply->width, reply->height) : QSize();
}

// In the toolkit's pixels, possibly fractional. Empty margins mean that no frame is stated, or one
// of all zeros; the two cannot be told apart.
QMarginsF X11FrameExtents(QWidget& window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || window.internalWinId() == 0) {
    return {};
  }
  const PropertyReply extents =
      Property(connection, static_cast<xcb_window_t>(window.internalWinId()),
               KnownAtoms(connection).netFrameExtents, XCB_ATOM_CARDINAL, 4);
  // Four 32-bit words make 16 bytes; anything else, an unset property included, is taken as no
  // frame.
  if (!extents || extents->format != 32 || xcb_get_property_value_length(extents.get()) != 16) {
    return {};
  }
  std::array<std::uint32_t, 4> sides{};  // left, right, top, bottom, in device pixels
  std::memcpy(sides.data(), xcb_get_property_value(extents.get()), sizeof sides);
  const qreal ratio = window.devicePixelRatioF();
  // The property has right before top, while the margins take left, top, right, bottom, so the
  // middle two change places. Stated 2, 3, 40, 5 at a ratio of 2 give left 1, top 20, right 1.5,
  // bottom 2.5.
  return {sides[0] / ratio, sides[2] / ratio, sides[1] / ratio, sides[3] / ratio};
}

QMargins X11DeviceFrameExtents(QWidget& window) {
  const QMarginsF stated = X11FrameExtents(window);
  const qreal ratio = window.devicePixelRatioF();
  // Undoes the division in X11FrameExtents; rounding removes what floating point leaves over. 5
  // device pixels at a ratio of 1.5 are 3.33 there and 5 again here.
  return {qRound(stated.left() * ratio), qRound(stated.top() * ratio),
          qRound(stated.right() * ratio), qRound(stated.bottom() * ratio)};
}

namespace {

// Where CentreX11Window puts the window's own corner, in the root window's device pixels.
std::optional<QPoint> CentredOwnCorner(QWidget& window, const QMargins& frame) {
  const xcb_screen_t* screen = FirstScreen(Connection());
  const QSize size = X11WindowSize(window);
  if (screen == nullptr || !size.isValid()) {
    return std::nullopt;
  }
  // In 64 bits: whatever sizes the screen and the frame make, the sums cannot overflow. The root
  // window spans every monitor: the whole desktop.
  const long long outerWidth = 0LL + size.width() + frame.left() + frame.right();
  const long long outerHeight = 0LL + size.height() + frame.top() + frame.bottom();
  // Centres the frame, then steps inside it. On a screen of 1920 by 1080, a window of 800 by 600
  // with a frame of 2, 30, 2, 2 (left, top, right, bottom) is 804 by 632 outside: x is 558 + 2 =
  // 560, y is 224 + 30 = 254. If the whole is larger than the screen, the difference is negative
  // and becomes 0, so the frame's top left corner stays on the screen.
  const long long x = std::max(0LL, (screen->width_in_pixels - outerWidth) / 2) + frame.left();
  const long long y = std::max(0LL, (screen->height_in_pixels - outerHeight) / 2) + frame.top();
  constexpr long long Far = 32767;  // as far as window coordinates go on X
  return QPoint(static_cast<int>(std::min(x, Far)), static_cast<int>(std::min(y, Far)));
}

}  // namespace

void CentreX11Window(QWidget& window, const QMargins& frame) {
  xcb_connection_t* connection = Connection();
  // A corner comes back only where there is a connection, a screen and a native window, so the
  // connection and the id need no test of their own below.
  const std::optional<QPoint> corner = CentredOwnCorner(window, frame);
  if (!corner) {
    return;
  }
  // The window manager takes the place asked for by the gravity of the window's size hints,
  // which the toolkit sets as it placed the window last: static, the window's own corner; north
  // west (the default), the frame's.
  const auto id = static_cast<xcb_window_t>(window.internalWinId());
  constexpr std::uint32_t HintWords = 18;  // WM_SIZE_HINTS: the flags first, the gravity last
  const PropertyReply hints =
      Property(connection, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, HintWords);
  // Stays all zero where the hints cannot be read in full: the gravity then counts as the default,
  // and the hints are not written back.
  std::array<std::uint32_t, HintWords> words{};
  if (hints && hints->format == 32 &&
      xcb_get_property_value_length(hints.get()) == static_cast<int>(sizeof words)) {
    std::memcpy(words.data(), xcb_get_property_value(hints.get()), sizeof words);
  }
  const bool byOwnCorner = (words.front() & XCB_ICCCM_SIZE_HINT_P_WIN_GRAVITY) != 0 &&
                           words.back() == XCB_GRAVITY_STATIC;
  // With the own corner at (560, 254) and a frame of 2 on the left and 30 on top, static gravity
  // asks for (560, 254) and the default for (558, 224). Both put the window in the same place.
  const QPoint asked = byOwnCorner ? *corner : *corner - QPoint(frame.left(), frame.top());
  const std::array<std::uint32_t, 2> values = {static_cast<std::uint32_t>(asked.x()),
                                               static_cast<std::uint32_t>(asked.y())};
  xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values.data());
  // The place the hints state as chosen (the toolkit's, in its own pixels) becomes this one, now
  // and whenever the toolkit writes them again.
  RememberExactPlace(id, asked.x(), asked.y());
  // Only hints that already state a place are written back. Words 1 and 2 are x and y; the others
  // go back as they were read.
  if ((words.front() & SizeHintPlacedFlags) != 0) {
    words.at(1) = values[0];
    words.at(2) = values[1];
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, HintWords, words.data());
  }
  xcb_flush(connection);
}

bool X11WindowCentred(QWidget& window, const QMargins& frame) {
  xcb_connection_t* connection = Connection();
  const xcb_screen_t* screen = FirstScreen(connection);
  const std::optional<QPoint> corner = CentredOwnCorner(window, frame);
  if (!corner) {
    // Where no place can be worked out the answer is yes, as it is below where the server gives no
    // reply.
    return true;
  }
  const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> now(
      xcb_translate_coordinates_reply(
          connection,
          xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window.internalWinId()),
                                    screen->root, 0, 0),
          nullptr),
      &std::free);
  // The window's own (0, 0) in root coordinates is compared with the own corner, not with the
  // place asked for, so gravity plays no part. A single pixel off counts as not centred.
  return now == nullptr || QPoint(now->dst_x, now->dst_y) == *corner;
}

// Blocks the calling thread until the frame is stated or the wait is over. Empty margins stand for
// every way of not knowing: no X, no native window, no support, no answer, or a frame that is not
// whole in the toolkit's pixels.
QMargins RequestX11FrameExtents(QWidget& window) {
  xcb_connection_t* connection = Connection();
  const xcb_screen_t* screen = FirstScreen(connection);
  if (screen == nullptr || window.internalWinId() == 0) {
    return {};
  }
  const Atoms& atoms = KnownAtoms(connection);
  // Only a window manager that says it answers is asked: none would answer where none runs.
  constexpr std::uint32_t MostSupported = 1024;
  const PropertyReply supported =
      Property(connection, screen->root, atoms.netSupported, XCB_ATOM_ATOM, MostSupported);
  if (!supported || supported->format != 32) {
    return {};
  }
  const auto* listed = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
  // The length comes in bytes, the list in atoms of 4 bytes each: 240 bytes are 60 atoms.
  const auto count =
      static_cast<std::size_t>(xcb_get_property_value_length(supported.get())) / sizeof(xcb_atom_t);
  if (std::find(listed, listed + count, atoms.netRequestFrameExtents) == listed + count) {
    return {};
  }
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = static_cast<xcb_window_t>(window.internalWinId());
  request.type = atoms.netRequestFrameExtents;
  // The event goes to the root window with the substructure masks, as that is where a window
  // manager listens; the window meant is named in the event itself.
  xcb_send_event(connection, 0, screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(connection);
  // The answer is a property on the window; a window manager writes it within a few
  // milliseconds, and one that does not is not waited for long.
  constexpr auto Patience = std::chrono::milliseconds(250);
  const auto deadline = std::chrono::steady_clock::now() + Patience;
  do {
    // A frame of all zeros reads like no answer yet: the loop then runs to its deadline and
    // returns the same empty margins.
    if (const QMarginsF told = X11FrameExtents(window); !told.isNull()) {
      // Used in the toolkit's pixels, where they are whole ones: a frame of odd device pixels at
      // twice the density cannot be placed by, and counts as not told.
      const QMargins whole = told.toMargins();
      // 3 device pixels at a ratio of 2 are 1.5, which rounding changes, so the result is empty; 4
      // are 2 and pass.
      return (told - QMarginsF(whole)).isNull() ? whole : QMargins();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (std::chrono::steady_clock::now() < deadline);
  return {};
}

// Reads the state that the window manager keeps on the window. Without that property, as before
// the window is managed or where no window manager runs, the answer is false, just as for a
// minimised window.
bool X11ShownNormal(QWidget& window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || window.internalWinId() == 0) {
    return false;
  }
  const xcb_atom_t wmState = KnownAtoms(connection).wmState;
  const PropertyReply state =
      Property(connection, static_cast<xcb_window_t>(window.internalWinId()), wmState, wmState, 1);
  return state && state->format == 32 && xcb_get_property_value_length(state.get()) == 4 &&
         *static_cast<const std::uint32_t*>(xcb_get_property_value(state.get())) ==
             XCB_ICCCM_WM_STATE_NORMAL;
}

void RequestX11WindowSize(QWidget& window, QSize size) {
  xcb_connection_t* connection = Connection();
  // An empty size is refused here: X takes no width or height of 0, and a negative one would turn
  // into a huge unsigned number below.
  if (connection == nullptr || window.internalWinId() == 0 || size.isEmpty()) {
    return;
  }
  const std::array<std::uint32_t, 2> values = {static_cast<std::uint32_t>(size.width()),
                                               static_cast<std::uint32_t>(size.height())};
  xcb_configure_window(connection, static_cast<xcb_window_t>(window.internalWinId()),
                       XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values.data());
  xcb_flush(connection);
}

// The message may be read as an X event only if the type says so. 0 stands for "not an X event"
// and equals none of the event kinds the callers compare with.
std::uint8_t X11EventType(const QByteArray& type, const void* message) {
  if (type != "xcb_generic_event_t") {
    return 0;
  }
  constexpr std::uint8_t TypeBits = 0x7f;  // the top bit says another client sent it
  // A configure event (22) sent by another client arrives as 0x80 + 22 = 150 and still gives 22.
  return static_cast<const xcb_generic_event_t*>(message)->response_type & TypeBits;
}

// The kind is tested first, as the message has this layout only in a map event; the checks below
// keep the same order.
bool IsX11MapNotify(const QByteArray& type, const void* message, WId window) {
  return X11EventType(type, message) == XCB_MAP_NOTIFY &&
         static_cast<const xcb_map_notify_event_t*>(message)->window == window;
}

// True for the server's own events and for those sent by a client alike; IsFalseX11ConfigureNotify
// looks at the difference.
bool IsX11ConfigureNotify(const QByteArray& type, const void* message, WId window) {
  return X11EventType(type, message) == XCB_CONFIGURE_NOTIFY &&
         static_cast<const xcb_configure_notify_event_t*>(message)->window == window;
}

X11KeyboardGrab X11KeyboardGrabChange(const QByteArray& type, const void* message, WId window) {
  const std::uint8_t kind = X11EventType(type, message);
  if (kind != XCB_FOCUS_IN && kind != XCB_FOCUS_OUT) {
    return X11KeyboardGrab::Unchanged;
  }
  // A focus-out event has the same fields as a focus-in one.
  const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
  if (focus->event != window) {
    return X11KeyboardGrab::Unchanged;
  }
  // Only the mode decides, not whether the focus came or went: an ordinary focus change and the
  // end of a grab both count as released.
  const bool grabbed =
      focus->mode == XCB_NOTIFY_MODE_GRAB || focus->mode == XCB_NOTIFY_MODE_WHILE_GRABBED;
  return grabbed ? X11KeyboardGrab::TakenElsewhere : X11KeyboardGrab::Released;
}

namespace {

// The window's place on the screen and its size, as the server has them; none where it cannot
// tell.
std::optional<xcb_rectangle_t> ServerGeometry(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_screen_t* screen = FirstScreen(connection);
  if (screen == nullptr) {
    return std::nullopt;
  }
  // Both requests are sent before either reply is awaited, which costs one round trip instead of
  // two. Both replies are then fetched even if the first failed, so that none is left waiting in
  // the connection.
  const auto place = xcb_translate_coordinates(connection, window, screen->root, 0, 0);
  const auto size = xcb_get_geometry(connection, window);
  const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> placeReply(
      xcb_translate_coordinates_reply(connection, place, nullptr), &std::free);
  const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> sizeReply(
      xcb_get_geometry_reply(connection, size, nullptr), &std::free);
  if (!placeReply || !sizeReply) {
    return std::nullopt;
  }
  return xcb_rectangle_t{placeReply->dst_x, placeReply->dst_y, sizeReply->width, sizeReply->height};
}

}  // namespace

bool IsFalseX11ConfigureNotify(const QByteArray& type, const void* message, WId window) {
  constexpr std::uint8_t SentByAClient = 0x80;
  // Only events sent by a client are judged. Those state the place in root coordinates, as
  // ServerGeometry does; the server's own state it relative to the parent, which may be the frame,
  // and would differ without being false.
  if (X11EventType(type, message) != XCB_CONFIGURE_NOTIFY ||
      (static_cast<const xcb_generic_event_t*>(message)->response_type & SentByAClient) == 0) {
    return false;
  }
  const auto* stated = static_cast<const xcb_configure_notify_event_t*>(message);
  xcb_connection_t* connection = Connection();
  if (stated->window != window || connection == nullptr) {
    return false;
  }
  const auto actual = ServerGeometry(connection, stated->window);
  // Where the server cannot tell the geometry, the event is not called false. Otherwise one
  // differing value of the four is enough.
  return actual && (actual->x != stated->x || actual->y != stated->y ||
                    actual->width != stated->width || actual->height != stated->height);
}

// Sends the window a configure event in the form a window manager uses, with root coordinates
// taken from the server. IsFalseX11ConfigureNotify lets it pass as long as the window has not
// changed again meanwhile.
void RestateX11Geometry(QWidget& window) {
  xcb_connection_t* connection = Connection();
  const auto id = static_cast<xcb_window_t>(window.internalWinId());
  if (connection == nullptr || id == 0) {
    return;
  }
  const auto actual = ServerGeometry(connection, id);
  if (!actual) {
    return;
  }
  xcb_configure_notify_event_t event{};
  event.response_type = XCB_CONFIGURE_NOTIFY;
  event.event = id;
  event.window = id;
  event.x = actual->x;
  event.y = actual->y;
  event.width = actual->width;
  event.height = actual->height;
  xcb_send_event(connection, 0, id, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection);
}

bool IsX11WindowManagerChange(const QByteArray& type, const void* message) {
  if (X11EventType(type, message) != XCB_PROPERTY_NOTIFY) {
    return false;
  }
  const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
  xcb_connection_t* connection = Connection();
  const xcb_screen_t* screen = FirstScreen(connection);
  // The state of the event is not looked at, so the property's removal counts as a change just as
  // its writing does.
  return screen != nullptr && change->window == screen->root &&
         change->atom == KnownAtoms(connection).netSupportingWmCheck;
}

bool X11PointerButtonHeld() {
  xcb_connection_t* connection = Connection();
  const xcb_screen_t* screen = FirstScreen(connection);
  if (screen == nullptr) {
    return false;
  }
  // Asks the server for the state at this moment, which may be ahead of the events the toolkit has
  // handled so far.
  const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr),
      &std::free);
  // Left, middle and right only: the wheel, which X reports as further buttons, does not count as
  // held.
  constexpr std::uint16_t Buttons =
      XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3;
  return reply && (reply->mask & Buttons) != 0;
}

std::string X11WindowManagerName() {
  xcb_connection_t* connection = Connection();
  const xcb_screen_t* screen = FirstScreen(connection);
  if (screen == nullptr) {
    return {};
  }
  const Atoms& atoms = KnownAtoms(connection);
  constexpr std::uint32_t Words = 256;
  // Two steps: the root window's property names the window manager's check window, and that window
  // carries the name.
  const PropertyReply check =
      Property(connection, screen->root, atoms.netSupportingWmCheck, XCB_ATOM_WINDOW, Words);
  if (!check || check->format != 32 || xcb_get_property_value_length(check.get()) < 4) {
    return {};
  }
  // This window may be gone if its window manager ended without removing the property; the next
  // read then fails and the name is empty.
  const xcb_window_t wm = *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
  const PropertyReply name = Property(connection, wm, atoms.netWmName, atoms.utf8String, Words);
  if (!name || name->format != 8) {
    return {};
  }
  // The value has no terminating zero, so its length has to be passed along.
  return {static_cast<const char*>(xcb_get_property_value(name.get())),
          static_cast<std::size_t>(xcb_get_property_value_length(name.get()))};
}

}  // namespace vcl::native
