/*
 * Swaps descriptor 2 for an in-memory file and back; a savedError of 0 or above marks the held
 * state, without which the two releasing calls do nothing.
 */
#include "application/HeldStandardError.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace vcl::native {
namespace {

int savedError = -1;  // the real standard error while it is held
int held = -1;        // what was written meanwhile

void GiveBack() {
  dup2(savedError, STDERR_FILENO);
  close(std::exchange(savedError, -1));
}

}  // namespace

void HoldStandardError() {
  if (savedError >= 0) {
    return;
  }
  held = memfd_create("held-standard-error", MFD_CLOEXEC);
  // A copy numbered 3 or higher cannot take a closed standard stream's place.
  savedError = held >= 0 ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1;
  if (savedError < 0 || dup2(held, STDERR_FILENO) < 0) {
    if (savedError >= 0) {
      close(std::exchange(savedError, -1));
    }
    if (held >= 0) {
      close(std::exchange(held, -1));
    }
  }
}

void PassOnStandardError() {
  if (savedError < 0) {
    return;
  }
  // Restored first, or the copying below would write back into the held file.
  GiveBack();
  std::array<char, 4096> chunk{};
  ssize_t got = 0;
  // The writes left the shared offset at the end.
  lseek(held, 0, SEEK_SET);
  while ((got = read(held, chunk.data(), chunk.size())) > 0) {
    if (write(STDERR_FILENO, chunk.data(), static_cast<size_t>(got)) < 0) {
      break;  // a reader gone: dropped, as any failed write
    }
  }
  close(std::exchange(held, -1));
}

// Also runs in a signal handler, so it keeps to async-signal-safe calls.
void DropStandardError() {
  if (savedError < 0) {
    return;
  }
  GiveBack();
  close(std::exchange(held, -1));
}

}  // namespace vcl::native
