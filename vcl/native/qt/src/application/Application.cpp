#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaObject>
#include <QPixmap>
#include <QPixmapCache>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTranslator>
#include <QWidget>
#include <array>
#include <chrono>
#include <memory>
#include <string>

#include <unistd.h>

#include "accessibility/Accessibility.h"
#include "application/ApplicationIdentity.h"
#include "application/SessionSignals.h"
#include "application/Startup.h"
#include "vcl/native/FailureGuard.h"
#include "vcl/native/NativeApplication.h"
#include "vcl/native/Platform.h"
#include "vcl/native/host/ApplicationHost.h"
#include "widgets/MainIcon.h"
#include "widgets/QtConvert.h"
#include "widgets/Style.h"
#include "windowsystem/WindowSystem.h"

namespace vcl::native {
namespace {

// Qt reads the screen-reader flag once, when it starts, and never notices it change: a screen
// reader started after the program would not find it. Like GTK programs, the program joins the
// desktop's accessibility bus whenever there is one; with no screen reader listening, nothing is
// sent on it.
void AlwaysAccessible() {
  if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  }
}

// The session manager's word that the session ends now: the toolkit sends it to the
// application as a quit event, which nothing else of the program's sends (it ends its loop with
// exit()). The program ends as at the session's signals.
class SessionEndWatch final : public QObject {
 public:
  explicit SessionEndWatch(ApplicationHost*& host) : host_(host) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit) {
      return false;
    }
    Deliver([this] {
      if (host_ != nullptr) {
        host_->SessionEnding();
      }
    });
    return true;
  }

 private:
  ApplicationHost*& host_;  // the application's, set once it has one
};

class Application final : public NativeApplication {
 public:
  Application(const ProgramIdentity& identity, const char* argv0, const std::string& title)
      : programName_(argv0 != nullptr && *argv0 != '\0' ? argv0 : ExecutablePath(nullptr)),
        argv_{programName_.data(), nullptr},
        qt_(argc_, argv_.data()),
        sessionEnd_(host_),
        showRequest_(ShowRequestFrom(identity.showVariable)) {
    UseLayerStyle();
    InstallAccessibility();  // what the layer's widgets show assistive technology
    // The style's pixmap cache flushes itself on a timer 30 s after it was last filled: a wakeup
    // while the user does nothing. The few controls here repaint as fast without it.
    QPixmapCache::setCacheLimit(0);
    // The layer's default font is its controls' default, for whatever stores no font of its own.
    QApplication::setFont(ToQFont(TFont{}));
    // The program's main icon, if the executable carries one, on every window and the taskbar
    // entry.
    if (const QIcon icon = MainIcon(); !icon.isNull()) {
      QApplication::setWindowIcon(icon);
    }
    // Qt's own texts (a text box's context menu) in the user's language, as on the rest of the
    // desktop. The program's own texts are fixed and stay as they are.
    auto* translator = new QTranslator(&qt_);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QCoreApplication::installTranslator(translator);
    }
    // A right-to-left language's translation would mirror the whole window. Its layout and texts
    // are fixed and read left to right (the most significant bit at the left) in every locale;
    // only the toolkit's own texts follow the language.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    // The taskbar entry (the window class on X) carries the title, never the window caption.
    QCoreApplication::setApplicationName(ToQString(title));
    // Wayland matches the window to the installed desktop entry (and its icon) by this name.
    if (!identity.appId.empty()) {
      QGuiApplication::setDesktopFileName(ToQString(identity.appId));
    }
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // A session manager asks before every checkpoint and every log-off, which another client
    // may still cancel: the program consents (it has nothing to save) and goes on. It keeps no
    // state and takes no command line, so a saved session is never to start it again.
    for (const auto request :
         {&QGuiApplication::commitDataRequest, &QGuiApplication::saveStateRequest}) {
      QObject::connect(&qt_, request, &qt_, [](QSessionManager& manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
      });
    }
    // The session really ends when the manager says so (its Die), which reaches the program as
    // the toolkit's quit event.
    qt_.installEventFilter(&sessionEnd_);
    // The session's end by signal comes through the loop too.
    if (const int socket = SessionSignalSocket(); socket >= 0) {
      sessionSignals_ = new QSocketNotifier(socket, QSocketNotifier::Read, &qt_);
      QObject::connect(sessionSignals_, &QSocketNotifier::activated, &qt_, [socket, this] {
        std::array<char, 16> pending{};
        while (read(socket, pending.data(), pending.size()) > 0) {
        }
        Deliver([this] {
          if (host_ != nullptr) {
            host_->SessionEnding();
          }
        });
      });
    }
    SetApplicationTitle(title);
    destroyWatch_ = WindowSystem::Current().WatchWindowsDestroyedElsewhere();
  }

  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  Application(Application&&) = delete;
  Application& operator=(Application&&) = delete;

  ~Application() override {
    // The application object above is going away: nothing the session says may reach it now.
    qt_.removeEventFilter(&sessionEnd_);
    if (sessionSignals_ != nullptr) {
      sessionSignals_->setEnabled(false);
    }
    constexpr std::chrono::milliseconds ClipboardManagerWait{500};
    WindowSystem::Current().HandOverClipboard(ClipboardManagerWait);
  }

  void SetHost(ApplicationHost& host) override { host_ = &host; }
  [[nodiscard]] ShowRequest StartupShowRequest() const override { return showRequest_; }

  void Run() override {
    SetEventLoopRunning(true);
    QApplication::exec();
    SetEventLoopRunning(false);
  }

  void Quit() override {
    // exit(), not quit(): quit() first asks every window to close, and the main window's close
    // is what usually brings us here.
    QMetaObject::invokeMethod(
        &qt_, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  }

  void HidePopups() override {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->hide();
    }
  }

 private:
  // The toolkit sees the program's name only: the program takes no command line. Started with
  // no name (an empty or missing argv[0]), it is the running executable's, from which the
  // toolkit names the window class that taskbars group windows by.
  std::string programName_;
  int argc_ = 1;
  std::array<char*, 2> argv_;
  QApplication qt_;
  ApplicationHost* host_ = nullptr;
  SessionEndWatch sessionEnd_;
  ShowRequest showRequest_;
  QSocketNotifier* sessionSignals_ = nullptr;  // owned by the toolkit's application
  std::unique_ptr<WindowSystem::Watch> destroyWatch_;
};

}  // namespace

std::unique_ptr<NativeApplication> NativeApplication::Create(const ProgramIdentity& identity,
                                                             const char* argv0,
                                                             const std::string& title) {
  AlwaysAccessible();  // before the toolkit starts, which reads it then
  auto application = std::make_unique<Application>(identity, argv0, title);
  ToolkitStarted();
  return application;
}

}  // namespace vcl::native
