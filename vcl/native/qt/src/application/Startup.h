#pragma once
// The steps of the program's start, in the order NativeApplication::Start takes them.

#include <string>

#include "vcl/native/NativeApplication.h"
#include "vcl/native/ProgramIdentity.h"

namespace vcl::native {

// The identity the program started under: its name starts each line it says itself. Empty
// until NativeApplication::Start.
const ProgramIdentity& StartedIdentity();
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
// The display the toolkit opens, or was to open, as the user named it ("the X display \":1\"").
std::string DisplayName();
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
// The start-up show request a launcher set in the environment variable `variable` (none where it
// is empty).
ShowRequest ShowRequestFrom(const std::string& variable);

}  // namespace vcl::native
