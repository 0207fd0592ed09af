// Watches the whole X screen through the Damage extension and times how long the screen keeps
// changing: after a program starts (until its window is fully drawn), or after a click.
//
//   screenwatch start QUIET_MS -- PROGRAM [ARGS...]
//     Starts PROGRAM, waits for a window to be mapped and then for QUIET_MS without any change
//     on the screen; prints the time from exec to the last change, the number of changes, and
//     the program's peak and current resident memory; then ends the program.
//   screenwatch click QUIET_MS X Y
//     Clicks at X,Y (through XTest), waits for QUIET_MS without change; prints the time from
//     the release to the last change and the number of changes.
//   screenwatch soak QUIET_MS PID CLICKS X1 Y1 X2 Y2
//     Clicks CLICKS times, by turns at X1,Y1 and X2,Y2, letting the screen settle for QUIET_MS
//     after every 50; prints PID's resident memory after the first 1,000 clicks, every 5,000
//     and at the end.
//
// With SCREENWATCH_TRACE=1 in its environment it lists every change on standard error.
// Output is one line of JSON. The screen must be otherwise still (no clock, no animation).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Watch {
  Display* display = nullptr;
  int damageEvent = 0;
  Window root = 0;
  bool trace = false;  // every change and map on standard error, timed from `started`
  Clock::time_point started = Clock::now();
};

struct Changes {
  int count = 0;
  Clock::time_point last;
};

// Collects damage until nothing changed for `quiet`; `ready` says when counting may end.
template <class Ready>
Changes WaitUntilQuiet(Watch& watch, std::chrono::milliseconds quiet, Clock::time_point deadline,
                       Ready ready) {
  Changes changes;
  auto lastActivity = Clock::now();
  pollfd fd{ConnectionNumber(watch.display), POLLIN, 0};
  while (Clock::now() < deadline) {
    while (XPending(watch.display) > 0) {
      XEvent event;
      XNextEvent(watch.display, &event);
      if (event.type == watch.damageEvent + XDamageNotify) {
        ++changes.count;
        changes.last = lastActivity = Clock::now();
        if (watch.trace) {
          const auto& area = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
          std::fprintf(stderr, "%9.3f ms  change %dx%d at %d,%d\n",
                       Milliseconds(watch.started, changes.last), area.width, area.height, area.x,
                       area.y);
        }
      } else if (event.type == MapNotify) {
        lastActivity = Clock::now();
        if (watch.trace) {
          std::fprintf(stderr, "%9.3f ms  map\n", Milliseconds(watch.started, lastActivity));
        }
        ready.Mapped();
      }
    }
    const auto now = Clock::now();
    if (ready() && now - lastActivity >= quiet) {
      return changes;
    }
    const auto wait =
        std::chrono::duration_cast<std::chrono::milliseconds>(quiet - (now - lastActivity));
    poll(&fd, 1, static_cast<int>(std::max<long>(1, wait.count())));
  }
  std::fprintf(stderr, "screenwatch: the screen did not settle in time\n");
  std::exit(1);
}

long StatusKiB(pid_t pid, const std::string& key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key + ":", 0) == 0) {
      return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    }
  }
  return -1;
}

struct MapSeen {
  bool mapped = false;
  void Mapped() { mapped = true; }
  bool operator()() const { return mapped; }
};

struct AlreadyShown {
  void Mapped() {}
  bool operator()() const { return true; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: screenwatch start QUIET_MS -- PROGRAM...\n"
                 "       screenwatch click QUIET_MS X Y\n"
                 "       screenwatch soak QUIET_MS PID CLICKS X1 Y1 X2 Y2\n");
    return 2;
  }
  const std::string mode = argv[1];
  const std::chrono::milliseconds quiet(std::atoi(argv[2]));

  Watch watch;
  watch.display = XOpenDisplay(nullptr);
  int damageError = 0;
  if (watch.display == nullptr ||
      XDamageQueryExtension(watch.display, &watch.damageEvent, &damageError) == 0) {
    std::fprintf(stderr, "screenwatch: no X display with the Damage extension\n");
    return 1;
  }
  watch.root = DefaultRootWindow(watch.display);
  watch.trace = std::getenv("SCREENWATCH_TRACE") != nullptr;
  XSelectInput(watch.display, watch.root, SubstructureNotifyMask);
  const Damage damage = XDamageCreate(watch.display, watch.root, XDamageReportRawRectangles);
  XSync(watch.display, False);
  const auto deadline = Clock::now() + std::chrono::seconds(30);

  if (mode == "start" && argc >= 5 && std::string(argv[3]) == "--") {
    const auto started = watch.started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
      execvp(argv[4], argv + 4);
      std::perror("screenwatch: exec");
      _exit(127);
    }
    const Changes changes = WaitUntilQuiet(watch, quiet, deadline, MapSeen{});
    const long peak = StatusKiB(child, "VmHWM");
    const long resident = StatusKiB(child, "VmRSS");
    std::printf(
        "{\"startup_ms\": %.3f, \"changes\": %d, \"peak_rss_kib\": %ld, \"rss_kib\": %ld}\n",
        Milliseconds(started, changes.last), changes.count, peak, resident);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
  } else if (mode == "click" && argc == 5) {
    const int x = std::atoi(argv[3]);
    const int y = std::atoi(argv[4]);
    XTestFakeMotionEvent(watch.display, -1, x, y, CurrentTime);
    XSync(watch.display, False);
    WaitUntilQuiet(watch, quiet, deadline, AlreadyShown{});  // the pointer's arrival settles first
    XTestFakeButtonEvent(watch.display, 1, True, CurrentTime);
    XTestFakeButtonEvent(watch.display, 1, False, CurrentTime);
    XSync(watch.display, False);
    const auto released = watch.started = Clock::now();
    const Changes changes = WaitUntilQuiet(watch, quiet, deadline, AlreadyShown{});
    std::printf("{\"click_to_pixels_ms\": %.3f, \"changes\": %d}\n",
                changes.count > 0 ? Milliseconds(released, changes.last) : -1.0, changes.count);
  } else if (mode == "soak" && argc == 9) {
    const pid_t pid = static_cast<pid_t>(std::atoi(argv[3]));
    const int clicks = std::atoi(argv[4]);
    const int points[2][2] = {{std::atoi(argv[5]), std::atoi(argv[6])},
                              {std::atoi(argv[7]), std::atoi(argv[8])}};
    constexpr int Batch = 50;
    constexpr int WarmUp = 1000;
    constexpr int Every = 5000;
    std::string samples;
    long afterWarmUp = -1;
    for (int click = 1; click <= clicks; ++click) {
      const int* at = points[click % 2];
      XTestFakeMotionEvent(watch.display, -1, at[0], at[1], CurrentTime);
      XTestFakeButtonEvent(watch.display, 1, True, CurrentTime);
      XTestFakeButtonEvent(watch.display, 1, False, CurrentTime);
      if (click % Batch == 0) {
        XSync(watch.display, False);
        WaitUntilQuiet(watch, quiet, Clock::now() + std::chrono::seconds(30), AlreadyShown{});
      }
      if (click == WarmUp) {
        afterWarmUp = StatusKiB(pid, "VmRSS");
      }
      if (click % Every == 0) {
        samples += (samples.empty() ? "\"" : ", \"") + std::to_string(click) +
                   "\": " + std::to_string(StatusKiB(pid, "VmRSS"));
      }
    }
    XSync(watch.display, False);
    WaitUntilQuiet(watch, quiet, Clock::now() + std::chrono::seconds(30), AlreadyShown{});
    const long end = StatusKiB(pid, "VmRSS");
    std::printf(
        "{\"clicks\": %d, \"rss_after_1000_kib\": %ld, \"rss_end_kib\": %ld, "
        "\"growth_after_1000_kib\": %ld, \"samples\": {%s}}\n",
        clicks, afterWarmUp, end, end - afterWarmUp, samples.c_str());
  } else {
    std::fprintf(stderr, "screenwatch: unknown mode %s\n", mode.c_str());
    return 2;
  }
  XDamageDestroy(watch.display, damage);
  XCloseDisplay(watch.display);
  return 0;
}
