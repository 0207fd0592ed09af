#include "vcl/native/Platform.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QtGlobal>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "QtConvert.h"
#include "SessionSignals.h"

namespace vcl::native {
namespace {

QtMessageHandler defaultMessageHandler = nullptr;

void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "lumorka: cannot start: %s\n", qPrintable(message));
    std::_Exit(1);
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
ShowRequest StartupShowRequest() {
  const QByteArray request = qgetenv("LUMORKA_SHOW").trimmed().toLower();
  if (request == "maximized" || request == "maximised") {
    return ShowRequest::Maximized;
  }
  if (request == "minimized" || request == "minimised") {
    return ShowRequest::MinimizedWithoutActivation;
  }
  return ShowRequest::Normal;
}

bool HasDisplay() {
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
         !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

std::string ScreenProblem() {
  // Qt 6 paints with 16 bits per pixel or more; on fewer its windows stay black.
  constexpr int MinDepth = 16;
  // Scales beyond this make windows of tens of thousands of pixels, no use on any screen.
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
  if (!(std::isfinite(scale) && scale > 0 && scale <= MaxScale) || screen->geometry().isEmpty()) {
    return "the screen's scale factor " + QString::number(scale).toStdString() +
           " makes no usable window (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and Xft.dpi must "
           "give a scale above 0 and at most " +
           std::to_string(static_cast<int>(MaxScale)) + ")";
  }
  return {};
}

void EndQuietlyOnFatalErrors() {
  defaultMessageHandler = qInstallMessageHandler(MessageHandler);
}

std::string LowerCase(std::string_view text) {
  return ToStdString(ToQString(text).toLower());
}

}  // namespace vcl::native
