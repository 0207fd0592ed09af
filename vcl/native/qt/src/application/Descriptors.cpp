#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "application/Startup.h"

namespace vcl::native {
namespace {

// The window holds 11 descriptors with a session bus (the X connection, the buses, the loop's
// wake-ups); the toolkit opens more for a while as it starts, and later for the clipboard and the
// accessibility bus. With too few it traps in its event loop's set-up or waits for ever on an X
// reply that its reader thread cannot take.
constexpr rlim_t NeededFree = 24;

rlim_t OpenDescriptors() {
  std::error_code error;
  rlim_t open = 0;
  for (std::filesystem::directory_iterator entry("/proc/self/fd", error), end;
       !error && entry != end; entry.increment(error)) {
    ++open;
  }
  return error || open == 0 ? 0 : open - 1;  // the listing's own descriptor is not kept
}

}  // namespace

std::string DescriptorProblem() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return {};
  }
  const rlim_t open = OpenDescriptors();
  // A soft limit under the hard one may be raised by the process itself, as programs that need
  // more are expected to: only as far as the program needs.
  if (limit.rlim_cur < open + NeededFree && limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = std::min(limit.rlim_max, open + NeededFree);
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) {
      limit = raised;
    }
  }
  if (limit.rlim_cur >= open + NeededFree) {
    return {};
  }
  const rlim_t free = limit.rlim_cur > open ? limit.rlim_cur - open : 0;
  return "only " + std::to_string(free) + " more files may be opened (ulimit -n " +
         std::to_string(limit.rlim_cur) + "); at least " + std::to_string(NeededFree) +
         " are needed";
}

}  // namespace vcl::native
