#include "vcl/native/Platform.h"

#include <unistd.h>
#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "application/HeldStandardError.h"
#include "application/SessionSignals.h"
#include "application/Startup.h"
#include "widgets/QtConvert.h"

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

// The display the toolkit was to open, as the user named it.
QString DisplayName() {
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  const bool wayland = platform.startsWith(QLatin1String("wayland")) ||
                       (platform.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY"));
  if (wayland) {
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    return QStringLiteral("the Wayland display \"%1\"").arg(name);
  }
  if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb"))) {
    return QStringLiteral("the display of Qt's platform \"%1\"").arg(platform);
  }
  return QStringLiteral("the X display \"%1\"").arg(qEnvironmentVariable("DISPLAY"));
}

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
                                     StartedIdentity().name.c_str(), qPrintable(DisplayName()));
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
                   qPrintable(DisplayName()));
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
                 qPrintable(DisplayName()));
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

std::string ExecutablePath(const char* argv0) {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(argv0 != nullptr ? argv0 : "") : path.string();
}

// A launcher sets the request in the environment of the process it starts, the way a start-up
// show state is handed to a new process elsewhere.
ShowRequest ShowRequestFrom(const std::string& variable) {
  if (variable.empty()) {
    return ShowRequest::Normal;
  }
  const QByteArray request = qgetenv(variable.c_str()).trimmed().toLower();
  if (request == "maximized" || request == "maximised") {
    return ShowRequest::Maximized;
  }
  if (request == "minimized" || request == "minimised") {
    return ShowRequest::MinimizedWithoutActivation;
  }
  return ShowRequest::Normal;
}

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

std::string ChooseDisplay() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    // An X display wherever the session offers one, Xwayland under a Wayland session included:
    // there the window is centred, keeps its frame and has its greeting modal, which a Wayland
    // client cannot ask for. The toolkit would otherwise go native whenever its Wayland plugin
    // happens to be installed. QT_QPA_PLATFORM chooses another way.
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
      qputenv("QT_QPA_PLATFORM", "xcb");
    } else if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
      qputenv("QT_QPA_PLATFORM", "wayland");
    } else {
      return "no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    }
  }
  // A Wayland display named by a socket's name alone is looked for in the runtime folder; without
  // one the connection fails, and the Wayland library would say so in its own words first.
  const bool wayland = qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("wayland"));
  const QString socket = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
  if (wayland && !socket.startsWith(QLatin1Char('/')) &&
      !qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
    return "cannot open " + ToStdString(DisplayName()) + " (XDG_RUNTIME_DIR is not set)";
  }
  return {};
}

std::string ScreenProblem() {
  // Qt 6 paints with 16 bits per pixel or more; on fewer its windows stay black.
  constexpr int MinDepth = 16;
  // Below half the layout's size the window's 11-pixel text comes out under 6 pixels, where its
  // letters run together, and its 9-pixel point under 5; far below, the window has no pixels at
  // all. Beyond 16 times it is tens of thousands of pixels wide, no use on any screen.
  constexpr double MinScale = 0.5;
  constexpr double MaxScale = 16;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return "the display has no screen";
  }
  if (screen->depth() < MinDepth) {
    return "the screen has " + std::to_string(screen->depth()) + " bits per pixel; at least " +
           std::to_string(MinDepth) + " are needed";
  }
  const double scale = screen->devicePixelRatio();
  if (!(std::isfinite(scale) && scale >= MinScale && scale <= MaxScale) ||
      screen->geometry().isEmpty()) {
    return "the screen's scale factor " + QString::number(scale).toStdString() +
           " makes no usable window (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and Xft.dpi must "
           "give a scale of at least 0.5 and at most " +
           std::to_string(static_cast<int>(MaxScale)) + ")";
  }
  return {};
}

std::string LowerCase(std::string_view text) {
  return ToStdString(ToQString(text).toLower());
}

}  // namespace vcl::native
