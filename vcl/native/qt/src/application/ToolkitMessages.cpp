// The toolkit's messages and faults while it starts and after: one line of the program's own
// where the toolkit cannot start or loses its display, its developers' notes dropped.
#include <unistd.h>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "application/HeldStandardError.h"
#include "application/Startup.h"

namespace vcl::native {
namespace {

QtMessageHandler defaultMessageHandler = nullptr;

// The toolkit's messages that are written at all, held back while it starts: when it cannot
// start, one line of ours says why instead of its several; when it can, they are passed on as
// they came.
struct HeldMessage {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString text;
};
bool toolkitStarting = false;
std::vector<HeldMessage> heldMessages;

// While the toolkit opens its connection it reads the server's replies without checking them,
// and a connection lost just then (the server or a proxy going away in the middle of the start)
// makes it fault inside its own set-up: seen with Qt 6.4.2, a segmentation fault in its atom
// set-up when the connection was cut 10 to 13 KB in. Until the toolkit is up, such a fault ends
// the start as any failed start ends, in one line with status 1. Not under the sanitizers, which
// report a fault themselves.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ReportStartFaults = false;
#elif defined(__has_feature)
constexpr bool ReportStartFaults = !__has_feature(address_sanitizer);
#else
constexpr bool ReportStartFaults = true;
#endif
constexpr std::array StartFaultSignals = {SIGSEGV, SIGBUS, SIGTRAP};
std::array<struct sigaction, StartFaultSignals.size()> savedFaultActions{};
std::array<char, 512> startFaultLine{};
std::size_t startFaultLength = 0;

// Only async-signal-safe calls here.
void StartFault(int /*number*/) {
  DropStandardError();
  [[maybe_unused]] const auto written =
      write(STDERR_FILENO, startFaultLine.data(), startFaultLength);
  _exit(1);
}

void CatchStartFaults() {
  if constexpr (ReportStartFaults) {
    const int length = std::snprintf(startFaultLine.data(), startFaultLine.size(),
                                     "%s: cannot start: the toolkit failed while opening %s\n",
                                     StartedIdentity().name.c_str(), DisplayName().c_str());
    startFaultLength =
        std::min(startFaultLine.size() - 1, static_cast<std::size_t>(std::max(length, 0)));
    struct sigaction action = {};
    action.sa_handler = StartFault;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    for (std::size_t i = 0; i < StartFaultSignals.size(); ++i) {
      sigaction(StartFaultSignals.at(i), &action, &savedFaultActions.at(i));
    }
  }
}

void ReleaseStartFaults() {
  if constexpr (ReportStartFaults) {
    for (std::size_t i = 0; i < StartFaultSignals.size(); ++i) {
      sigaction(StartFaultSignals.at(i), &savedFaultActions.at(i), nullptr);
    }
  }
}

bool ToolkitLoggingWanted() {
  return qEnvironmentVariableIsSet("QT_LOGGING_RULES") ||
         qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS");
}

void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    if (toolkitStarting) {
      DropStandardError();
      std::fprintf(stderr, "%s: cannot start: cannot open %s\n", StartedIdentity().name.c_str(),
                   DisplayName().c_str());
    } else {
      std::fprintf(stderr, "%s: cannot start: %s\n", StartedIdentity().name.c_str(),
                   qPrintable(message));
    }
    std::_Exit(1);
  }
  // The X server went away or another client had the connection closed (xkill): the toolkit
  // would say so in its own words and exit with status 1. One line of ours instead, the same
  // status, and no teardown that would talk to a connection that is gone.
  if (message.startsWith(QLatin1String("The X11 connection broke"))) {
    std::fprintf(stderr, "%s: lost the connection to %s\n", StartedIdentity().name.c_str(),
                 DisplayName().c_str());
    std::_Exit(1);
  }
  // The toolkit's warnings and notes (a runtime folder it makes up, a platform plugin it does not
  // find, a request the display does not support) are for its developers, not for the user: they
  // are written only where the user turned the toolkit's logging on.
  if (type != QtCriticalMsg && !ToolkitLoggingWanted()) {
    return;
  }
  if (toolkitStarting) {
    heldMessages.push_back(
        {type, context.file, context.line, context.function, context.category, message});
    return;
  }
  defaultMessageHandler(type, context, message);
}

}  // namespace

void ToolkitStarting() {
  defaultMessageHandler = qInstallMessageHandler(MessageHandler);
  toolkitStarting = true;
  HoldStandardError();
  CatchStartFaults();
}

void ToolkitStarted() {
  ReleaseStartFaults();
  toolkitStarting = false;
  PassOnStandardError();
  for (const HeldMessage& held : std::exchange(heldMessages, {})) {
    const QMessageLogContext context(held.file, held.line, held.function, held.category);
    defaultMessageHandler(held.type, context, held.text);
  }
}

}  // namespace vcl::native
