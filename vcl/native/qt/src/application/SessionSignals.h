#pragma once
// The signals by which a Linux session ends a program (SIGTERM from the session leader or systemd,
// SIGHUP when the session or terminal goes away, SIGINT from Ctrl+C) are turned into the
// session's end, delivered by the event loop like any other event. The signal handler only writes
// the signal's number down a socket; the loop reads it.

#include "application/Startup.h"

namespace vcl::native {

// The socket's reading end, or -1 if it could not be made.
int SessionSignalSocket();
// Whether the event loop runs and reads the socket; while it does not, a session signal ends the
// process at once with status 0.
void SetEventLoopRunning(bool running);

}  // namespace vcl::native
