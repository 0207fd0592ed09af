#include "application/SessionSignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace vcl::native {
namespace {

std::array<int, 2> signalSocket = {-1, -1};
// Whether an event loop runs that reads the socket.
volatile std::sig_atomic_t loopRunning = 0;

// Only async-signal-safe calls here.
void WriteSignal(int number) {
  // Before the loop runs, or after it has ended, there is no loop to tell and nothing to save:
  // the session's end ends the program here and now, as a normal end.
  if (loopRunning == 0) {
    _exit(0);
  }
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(number);
  // A full socket means the loop has not read the earlier ones yet: one is enough.
  [[maybe_unused]] const auto written = write(signalSocket[1], &byte, 1);
  errno = saved;
}

}  // namespace

void CatchSessionSignals() {
  if (signalSocket[0] >= 0) {
    return;
  }
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalSocket.data()) !=
      0) {
    signalSocket = {-1, -1};
    return;
  }
  struct sigaction action = {};
  action.sa_handler = WriteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
    // A signal the program was started with ignored (nohup, a background job) stays ignored.
    struct sigaction inherited = {};
    if (sigaction(number, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) {
      continue;
    }
    sigaction(number, &action, nullptr);
  }
}

void SetEventLoopRunning(bool running) {
  loopRunning = running ? 1 : 0;
}

int SessionSignalSocket() {
  return signalSocket[0];
}

}  // namespace vcl::native
