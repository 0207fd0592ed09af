#include "vcl/TApplication.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QMetaObject>
#include <QPixmap>
#include <QPixmapCache>
#include <QSessionManager>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "vcl/ApplicationTitle.h"
#include "vcl/Exception.h"
#include "vcl/TFont.h"
#include "vcl/native/MessageBox.h"
#include "vcl/native/QtConvert.h"

namespace vcl {

TApplication* Application = nullptr;

namespace {

std::string ExecutablePath(const char* argv0) {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(argv0 != nullptr ? argv0 : "") : path.string();
}

// The desktop's start-up show request. A launcher sets it in the environment of the process it
// starts, the way a start-up show state is handed to a new process elsewhere.
TShowRequest ReadShowRequest() {
  const QByteArray request = qgetenv("LUMORKA_SHOW").trimmed().toLower();
  if (request == "maximized" || request == "maximised") {
    return TShowRequest::Maximized;
  }
  if (request == "minimized" || request == "minimised") {
    return TShowRequest::MinimizedWithoutActivation;
  }
  return TShowRequest::Normal;
}

bool HasDisplay() {
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
         !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QtMessageHandler defaultMessageHandler = nullptr;

// A platform that cannot start (an unreachable display) ends the program with a plain message and
// status 1 instead of an abort.
void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "lumorka: cannot start: %s\n", qPrintable(message));
    std::_Exit(1);
  }
  defaultMessageHandler(type, context, message);
}

}  // namespace

TApplication::TApplication(int argc, char** argv) : TComponent(nullptr) {
  // The program takes no command line: the toolkit sees the program's name only.
  argv_ = {argc > 0 ? argv[0] : nullptr, nullptr};
  title_ = ApplicationTitleFromPath(ExecutablePath(argv_[0]));
  showRequest_ = ReadShowRequest();

  qt_ = std::make_unique<QApplication>(argc_, argv_.data());
  QApplication::setStyle(QStringLiteral("Fusion"));
  // The style's pixmap cache flushes itself on a timer 30 s after it was last filled: a wakeup
  // while the user does nothing. The few controls here repaint as fast without it.
  QPixmapCache::setCacheLimit(0);
  // The layer's default font is its controls' default, for whatever stores no font of its own.
  QApplication::setFont(native::ToQFont(TFont{}));
  // The program's main icon, if the executable carries one, on every window and the taskbar entry.
  // Read as the XPM it is: left to guess, the reader would first load every image plugin.
  if (QImage icon; icon.load(QStringLiteral(":/MAINICON"), "XPM")) {
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
  }
  // The taskbar entry (the window class on X) carries the title, never the window caption.
  QCoreApplication::setApplicationName(QString::fromStdString(title_));
  // Wayland matches the window to the installed desktop entry (and its icon) by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral(LUMORKA_APP_ID));
  QGuiApplication::setQuitOnLastWindowClosed(false);
  QObject::connect(qt_.get(), &QGuiApplication::commitDataRequest, qt_.get(),
                   [this](QSessionManager&) { SessionEnding(); });
  Application = this;
}

TApplication::~TApplication() {
  // Shutdown: pop-ups hidden, the forms destroyed, then the toolkit.
  if (QWidget* popup = QApplication::activePopupWidget()) {
    popup->hide();
  }
  DestroyComponents();
  qt_.reset();
  Application = nullptr;
}

void TApplication::BuildForm(TForm& form) {
  if (mainForm_ == nullptr) {
    switch (showRequest_) {
      case TShowRequest::Normal:
        break;
      case TShowRequest::Maximized:
        form.SetWindowState(TWindowState::wsMaximized);
        break;
      case TShowRequest::MinimizedWithoutActivation:
        form.SetWindowState(TWindowState::wsMinimized);
        break;
    }
  }
  form.Construct();
  if (mainForm_ == nullptr) {
    mainForm_ = &form;
  }
}

void TApplication::Run() {
  if (mainForm_ != nullptr && !mainForm_->Visible()) {
    mainForm_->Show();
  }
  QApplication::exec();
  terminated_ = true;
}

void TApplication::SessionEnding() {
  // Nothing in this program refuses to close: consent (by not cancelling) and end.
  Terminate();
}

void TApplication::Terminate() {
  // A request in the queue: what is already waiting is still delivered first.
  // exit(), not quit(): quit() first asks every window to close, and the main window's close is
  // exactly what brought us here.
  QMetaObject::invokeMethod(
      qt_.get(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void TApplication::Dispatch(const TNotifyEvent& handler, TObject* sender) {
  try {
    handler(sender);
  } catch (const EAbort&) {
    // silent by design
  } catch (const std::exception& failure) {
    ShowException(failure.what());
  } catch (...) {
    ShowException("Unknown failure");
  }
}

void TApplication::ShowException(const std::string& message) {
  native::RunMessageBox(title_, message, native::MessageIcon::Stop);
}

int ProgramMain(int argc, char** argv, const std::function<void()>& mainSequence) {
  if (!HasDisplay()) {
    std::fputs("lumorka: no display to show the window on (DISPLAY is not set)\n", stderr);
    return 1;
  }
  defaultMessageHandler = qInstallMessageHandler(MessageHandler);
  TApplication application(argc, argv);
  try {
    mainSequence();
  } catch (const std::exception& failure) {
    native::RunMessageBox("Application Error", failure.what(), native::MessageIcon::Stop);
    return 1;
  } catch (...) {
    native::RunMessageBox("Application Error", "Unknown failure", native::MessageIcon::Stop);
    return 1;
  }
  return 0;
}

}  // namespace vcl
