#include "vcl/native/Platform.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "QtConvert.h"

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

void EndQuietlyOnFatalErrors() {
  defaultMessageHandler = qInstallMessageHandler(MessageHandler);
}

std::string LowerCase(std::string_view text) {
  return ToStdString(ToQString(text).toLower());
}

}  // namespace vcl::native
