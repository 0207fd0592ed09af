#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "application/Startup.h"

namespace vcl::native {

void KeepStandardStreams() {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(stream, F_GETFD) == -1 && errno == EBADF) {
      // open() takes the lowest free number, which is this one: the lower ones are open by now.
      open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);  // NOLINT: kept open
    }
  }
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace vcl::native
