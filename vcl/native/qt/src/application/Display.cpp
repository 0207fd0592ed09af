// The display the program's windows go on: chosen before the toolkit starts, and checked once
// it has opened it.
#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QtGlobal>

#include <cmath>
#include <string>

#include "application/Startup.h"
#include "widgets/QtConvert.h"

namespace vcl::native {

// The display the toolkit was to open, as the user named it.
std::string DisplayName() {
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  const bool wayland = platform.startsWith(QLatin1String("wayland")) ||
                       (platform.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY"));
  if (wayland) {
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    return ToStdString(QStringLiteral("the Wayland display \"%1\"").arg(name));
  }
  if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb"))) {
    return ToStdString(QStringLiteral("the display of Qt's platform \"%1\"").arg(platform));
  }
  return ToStdString(QStringLiteral("the X display \"%1\"").arg(qEnvironmentVariable("DISPLAY")));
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
    return "cannot open " + DisplayName() + " (XDG_RUNTIME_DIR is not set)";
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

}  // namespace vcl::native
