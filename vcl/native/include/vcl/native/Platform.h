#pragma once
// What the process learns from the platform before there is an application object.

#include <string>
#include <string_view>

namespace vcl::native {

// How the desktop asked for the program's window to be shown at start-up.
enum class ShowRequest { Normal, Maximized, MinimizedWithoutActivation };

// The full file name of the running executable (argv0 if it cannot be found).
std::string ExecutablePath(const char* argv0);
// The start-up show request handed to this process.
ShowRequest StartupShowRequest();
// Where the faces the program draws are found on Debian (fonts-dejavu-core).
inline constexpr const char* DefaultFontDirectory = "/usr/share/fonts/truetype/dejavu";
// Before the toolkit starts: have it see only the faces the windows draw (DejaVu Sans and its
// bold, standing for "MS Sans Serif"), with the system's and the user's rendering settings
// (hinting, antialiasing, subpixel order), instead of reading the whole system font
// configuration, which is most of the start-up's work. Where the faces are not found in
// `fontDirectory`, or they lack the letters of a language the user reads (Chinese, Japanese,
// Korean: the toolkit's own texts, a box's context menu, are in it), nothing changes and the
// system configuration is read as usual. Returns whether the program's own configuration was
// taken.
bool UseStartupFonts(const std::string& fontDirectory = DefaultFontDirectory);
// Before anything opens a file or a connection: a standard stream the process was started
// without (descriptor 0, 1 or 2 closed) is opened on /dev/null, so that no later file or
// connection takes its number and receives what is meant for the stream; and a reader of
// standard output or error that goes away no longer ends the process (SIGPIPE is ignored, the
// failed write dropped).
void KeepStandardStreams();
// Before the toolkit starts: why the process cannot open the files and connections that the
// toolkit needs (its limit of open files too low; a soft limit is first raised as far as the hard
// one allows), or empty.
std::string DescriptorProblem();
// Before the toolkit starts: the display the program's windows go on, chosen. The session's X
// display where there is one (under a Wayland session, its Xwayland), else its Wayland display,
// unless QT_QPA_PLATFORM names the toolkit's platform. Empty, or why no window can be shown
// (no display named, a Wayland display that cannot be found).
std::string ChooseDisplay();
// From now on the session's end by signal (SIGTERM, SIGHUP, SIGINT) waits for the event loop,
// which ends the program as at log-off; while no loop runs it ends the program at once with
// status 0. A signal the process was started with ignored stays ignored.
void CatchSessionSignals();
// Why the screen cannot show the program's windows (too few colours, a scale that makes no usable
// window), or empty. Asked once the application exists.
std::string ScreenProblem();
// From now on, a toolkit that cannot start (a display that cannot be opened) ends the process
// with one line naming the display and status 1 instead of its own messages and an abort; its
// critical messages are held back until ToolkitStarted(). Its warnings and notes are dropped for
// good unless the user turned its logging on (QT_LOGGING_RULES, QT_DEBUG_PLUGINS).
void ToolkitStarting();
// The toolkit is up: the messages it gave while starting are passed on, and a fatal error from
// now on is reported in one line with the toolkit's own message.
void ToolkitStarted();
// `text` with every character lower-cased, by characters, not bytes.
std::string LowerCase(std::string_view text);

}  // namespace vcl::native
