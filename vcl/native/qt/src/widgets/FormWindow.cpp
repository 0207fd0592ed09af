#include "widgets/FormWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>
#include <string>
#include <utility>

#include "application/ApplicationIdentity.h"
#include "text/NativeFontImpl.h"
#include "vcl/native/FailureGuard.h"
#include "vcl/native/host/FormHost.h"
#include "widgets/MenuWidgets.h"
#include "widgets/QtConvert.h"
#include "widgets/ToolkitPaintTricks.h"
#include "windowsystem/WindowSystem.h"

namespace vcl::native {

std::unique_ptr<NativeForm> NativeForm::Create(FormHost& host) {
  return std::make_unique<FormWindow>(host);
}

FormWindow::FormWindow(FormHost& host)
    : QWidget(nullptr, Qt::Window),
      host_(host),
      client_(new ClientSurface(host, this)),
      placement_(*this, [this] { return NormalSize(); }) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the menu bar and the client surface cover it all
  // A form's border icons by default: system menu, minimise, maximise, close.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

FormWindow::~FormWindow() = default;

std::string FormWindow::Caption() const {
  return ToStdString(windowTitle());
}

void FormWindow::SetCaption(std::string_view caption) {
  setWindowTitle(ToQString(caption));
}

void FormWindow::SetFont(const NativeFont& font) {
  setFont(font.Get().font);
}

void FormWindow::SetMenu(NativeMenuBar* menu) {
  if (menuBar_ != nullptr) {
    menuBar_->setParent(nullptr);
  }
  menuBar_ = menu != nullptr ? &dynamic_cast<MenuBar&>(*menu).Bar() : nullptr;
  if (menuBar_ != nullptr) {
    menuBar_->setParent(this);
    menuBar_->show();
  }
  SetClientSize({clientSize_.width(), clientSize_.height()});
}

void FormWindow::GraphicChanged(const GraphicItem& item) {
  client_->ItemChanged(item);
}

void FormWindow::InvalidateRect(const TRect& rect) {
  if (!rect.Empty()) {
    client_->update(ToQRect(rect));
  }
}

void FormWindow::Show(ShowState state, bool centre) {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  placement_.BeforeNativeWindow(state, centre);
  winId();  // its properties go on before the window manager sees it
  windowHandle()->installEventFilter(this);  // for its exposures and states (eventFilter)
  // What window lists and a minimised window show: the application title, not the caption.
  WindowSystem::Current().SetIconName(*this, ApplicationTitle());
  AskWindowManager();
  windowManagerWatch_ = WindowSystem::Current().WatchWindowManager([this] { AskWindowManager(); });
  placement_.BeforeMapping(state, centre);
  switch (state) {
    case ShowState::Normal:
      show();
      activateWindow();
      break;
    case ShowState::Maximized:
      showMaximized();
      break;
    case ShowState::Minimized:
      WindowSystem::Current().ShowMinimizedWithoutActivation(*this);
      break;
  }
}

void FormWindow::AskWindowManager() {
  if (fixed_) {
    // No resize handle, where the window manager keeps maximising with it; elsewhere a drag on
    // the edge is undone once it ends (KeepNormalSize).
    const bool refusesResizeKeepsMaximize = WindowSystem::Current().RefusesResizeKeepsMaximize();
    WindowSystem::Current().SetMotifHints(
        *this,
        MotifMove | (refusesResizeKeepsMaximize ? 0U : MotifResize) | MotifMinimize |
            MotifMaximize | MotifClose,
        MotifBorder | MotifTitle | MotifMenu | MotifMinimizeButton | MotifMaximizeButton);
  }
}

ShowState FormWindow::State() const {
  const Qt::WindowStates state = windowState();
  if (state.testFlag(Qt::WindowMinimized)) {
    return ShowState::Minimized;
  }
  return state.testFlag(Qt::WindowMaximized) ? ShowState::Maximized : ShowState::Normal;
}

void FormWindow::SetState(ShowState state) {
  switch (state) {
    case ShowState::Normal:
      showNormal();
      break;
    case ShowState::Minimized:
      showMinimized();
      break;
    case ShowState::Maximized:
      showMaximized();
      break;
  }
}

int FormWindow::MenuHeight() const {
  return menuBar_ != nullptr ? menuBar_->heightForWidth(clientSize_.width()) : 0;
}

QSize FormWindow::NormalSize() const {
  return {clientSize_.width(), clientSize_.height() + MenuHeight()};
}

void FormWindow::SetClientSize(TSize size) {
  clientSize_ = {size.Width, size.Height};
  const QSize normal = NormalSize();
  // Never smaller than laid out; a fixed border also keeps it from growing (see KeepNormalSize).
  setMinimumSize(normal);
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    resize(normal);
  }
  LayOut();
}

void FormWindow::LayOut() {
  const int menuHeight = MenuHeight();
  if (menuBar_ != nullptr) {
    menuBar_->setGeometry(0, 0, width(), menuHeight);
  }
  client_->setGeometry(0, menuHeight, width(), height() - menuHeight);
}

bool FormWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    Deliver([this] { host_.Activated(); });
  }
  if (event->type() == QEvent::WindowStateChange) {
    // The state may be told after the exposure of the window restored from minimised, whose
    // paint the toolkit keeps back while it still counts the window minimised.
    if (!isMinimized()) {
      PaintMarkedSoon();
    }
    placement_.Changed();
  }
  return QWidget::event(event);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QRegion exposed = static_cast<QExposeEvent*>(event)->region();
    QT_WARNING_POP
    if (!exposed.isEmpty()) {
      return TakeExposure(exposed);
    }
  }
  // The toolkit paints a resized window at once, and a window manager may resize it twice for one
  // maximise (openbox) and expose it after: handled as if unmapped, the resize only marks the
  // window, and one paint serves all the events waiting now.
  if (watched == windowHandle() && event->type() == QEvent::Resize &&
      testAttribute(Qt::WA_Mapped)) {
    ForwardResizeWithoutPainting(*this, event);
    PaintMarkedSoon();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool FormWindow::nativeEvent(const QByteArray& type, void* message, qintptr* result) {
  if (WindowSystem::Current().IsMapNotify(type, message, internalWinId())) {
    mapped_ = true;
  }
  // Another client's false word on the window's place or size (anyone can send a window a
  // ConfigureNotify): taken in, the toolkit would ask for the fixed size at that place, off the
  // screen, or paint a picture as large as it was told (65535 pixels square took 3.4 GB). It
  // never sees it, and is told instead what the server knows.
  if (WindowSystem::Current().IsFalseConfigureNotify(type, message, internalWinId())) {
    QMetaObject::invokeMethod(
        this, [this] { WindowSystem::Current().RestateGeometry(*this); }, Qt::QueuedConnection);
    return true;
  }
  switch (WindowSystem::Current().KeyboardGrabChange(type, message, internalWinId())) {
    case KeyboardGrab::Unchanged:
      break;
    case KeyboardGrab::TakenElsewhere:
      placement_.KeyboardTakenElsewhere(true);
      break;
    case KeyboardGrab::Released:
      placement_.KeyboardTakenElsewhere(false);
      break;
  }
  return QWidget::nativeEvent(type, message, result);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The window itself never goes away on a close request; the form decides what happens. Where
  // the window system cannot be told that an open box of the program's is modal (a Wayland
  // compositor) and lets the user close the window under it, the form is not asked then.
  event->ignore();
  if (!WindowSystem::Current().KeepsBoxesModal() && QApplication::activeModalWidget() != nullptr) {
    return;
  }
  Deliver([this] { host_.CloseRequested(); });
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  // F10 opens the first menu, as on the rest of the desktop; Alt alone already reaches the bar.
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier && menuBar_ != nullptr &&
      !menuBar_->actions().isEmpty()) {
    QAction* first = menuBar_->actions().constFirst();
    menuBar_->setActiveAction(first);
    // Opened from the keyboard, the drop-down starts on its first command.
    if (QMenu* menu = first->menu(); menu != nullptr && !menu->actions().isEmpty()) {
      menu->setActiveAction(menu->actions().constFirst());
    }
    return;
  }
  QWidget::keyPressEvent(event);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
  placement_.Resized();
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  placement_.Changed();
}

bool FormWindow::TakeExposure(const QRegion& exposed) {
  // Uncovered, restored or shown, the window paints what the desktop exposed, and every paint
  // runs the refresh: the toolkit would otherwise put its stored image back without painting.
  // The area is only marked, and the toolkit told of the exposure with nothing to paint at once:
  // all that the events waiting now mark is served by one paint. Not so the toolkit's exposure of
  // the whole window when it is mapped, though a window manager maps it before its frame: the
  // server's own exposure follows when the frame shows the window.
  if (!std::exchange(mapped_, false)) {
    MarkForPainting(exposed);
    PaintMarkedSoon();
  }
  TellExposedWithNothingToPaint(*this);
  return true;
}

void FormWindow::MarkForPainting(const QRegion& area) {
  // Each control that paints itself is marked on its own: marking the window marks only what it
  // draws itself.
  update(area);
  for (QWidget* control : findChildren<QWidget*>()) {
    if (control->isVisible()) {
      const QRegion own = area.translated(-control->mapTo(this, QPoint())) & control->rect();
      if (!own.isEmpty()) {
        control->update(own);
      }
    }
  }
}

void FormWindow::PaintMarkedSoon() {
  // An area marked already (as a new or restored window's is) asks for no paint by itself; a
  // request with nothing marked paints nothing.
  QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

}  // namespace vcl::native
