#include "vcl/native/Platform.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <filesystem>
#include <string>
#include <system_error>

#include "application/Startup.h"
#include "widgets/QtConvert.h"

namespace vcl::native {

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

std::string LowerCase(std::string_view text) {
  return ToStdString(ToQString(text).toLower());
}

std::string_view FolderSeparators() {
  return "/";
}

// The toolkit counts in device-independent pixels and scales them to the screen itself.
int ScreenPixelsPerInch() {
  return 96;
}

}  // namespace vcl::native
