#include "SessionSignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace vcl::native {
namespace {

std::array<int, 2> signalSocket = {-1, -1};

// Only async-signal-safe calls here.
void WriteSignal(int number) {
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
    sigaction(number, &action, nullptr);
  }
}

int SessionSignalSocket() {
  return signalSocket[0];
}

}  // namespace vcl::native
