#include "widgets/FormWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "application/ApplicationIdentity.h"
#include "application/Guard.h"
#include "text/NativeFontImpl.h"
#include "vcl/native/host/FormHost.h"
#include "widgets/FrameMargins.h"
#include "widgets/MenuWidgets.h"
#include "widgets/QtConvert.h"
#include "widgets/ToolkitPaintTricks.h"
#include "windowsystem/WindowSystem.h"

namespace vcl::native {

std::unique_ptr<NativeForm> NativeForm::Create(FormHost& host) {
  return std::make_unique<FormWindow>(host);
}

FormWindow::FormWindow(FormHost& host)
    : QWidget(nullptr, Qt::Window), host_(host), client_(new ClientSurface(host, this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the menu bar and the client surface cover it all
  constexpr int SizeCheckMs = 150;
  sizeCheck_.setSingleShot(true);
  sizeCheck_.setInterval(SizeCheckMs);
  QObject::connect(&sizeCheck_, &QTimer::timeout, this, &FormWindow::KeepNormalSize);
  // A window manager may report the normal state for a moment while it still puts the window in
  // its start state (kwin, mutter): a move then would keep it there.
  constexpr int RestoreCheckMs = 150;
  restoreCheck_.setSingleShot(true);
  restoreCheck_.setInterval(RestoreCheckMs);
  QObject::connect(&restoreCheck_, &QTimer::timeout, this, &FormWindow::RecentreIfRestored);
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
  if (centre) {
    MoveToCenter();
    // The frame's size is known only once the window manager has framed the window: then it is
    // centred once more, counting it. A window that opens maximised or minimised is not moved
    // while in that state (the window manager would take the move as leaving it), but when it
    // first comes back to its normal state.
    switch (state) {
      case ShowState::Normal:
        recentre_ = Recentre::WhenNormalAndFramed;
        break;
      case ShowState::Maximized:
        recentre_ = Recentre::WhenInStartState;
        break;
      case ShowState::Minimized:
        // Not waiting for the window manager's report of it: a restore may come before the
        // toolkit has read that report (on a slow link or a busy machine), and then the toolkit
        // reads only the normal state that followed.
        recentre_ = Recentre::WhenRestored;
        break;
    }
  }
  winId();  // its properties go on before the window manager sees it
  windowHandle()->installEventFilter(this);  // for its exposures and states (eventFilter)
  // What window lists and a minimised window show: the application title, not the caption.
  WindowSystem::Current().SetIconName(*this, ApplicationTitle());
  AskWindowManager();
  windowManagerWatch_ = WindowSystem::Current().WatchWindowManager([this] { AskWindowManager(); });
  if (centre && state == ShowState::Normal) {
    // Asked before the window is mapped, the window manager tells the frame it will put round
    // it, and the window is mapped centred by that frame, where it stays: placed by its own
    // corner (static gravity), the frame added, since the toolkit does not know the frame yet.
    if (const QMargins told = Believable(WindowSystem::Current().RequestFrameExtents(*this), *this);
        !told.isNull()) {
      move(CentredCorner(told) + QPoint(told.left(), told.top()));
      recentre_ = Recentre::Never;  // it stands where the first move puts it
    }
    // To the device pixel, by the frame the window manager told where it told one (its widths
    // may be no whole number of the toolkit's pixels); where none answers, by the window alone.
    if (CentreExactly({})) {
      recentre_ = Recentre::Never;
    }
  }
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

void FormWindow::MoveToCenter() {
  // Moved even where it already stands: the window manager is told the place was chosen.
  move(CentredCorner(KnownFrameMargins(*this)));
  CentreExactly(KnownFrameMargins(*this));
}

bool FormWindow::CentreExactly(const QMargins& frame) {
  const DeviceFrame device = DeviceFrameMargins(*this, frame);
  WindowSystem::Current().CentreWindow(*this, device.margins);
  return device.stated;
}

QPoint FormWindow::CentredCorner(const QMargins& frame) const {
  // X = (DW - W) / 2 over the virtual desktop, frame included, never negative.
  const QScreen* display = screen();
  if (display == nullptr) {
    return pos();
  }
  // In 64 bits: whatever sizes the screen and the scale make, the sums cannot overflow.
  const QRect desktop = display->virtualGeometry();
  const auto span = [](long long first, long long last) { return last - first + 1; };
  const long long outerWidth = 0LL + width() + frame.left() + frame.right();
  const long long outerHeight = 0LL + height() + frame.top() + frame.bottom();
  const long long x = std::max(0LL, (span(desktop.left(), desktop.right()) - outerWidth) / 2);
  const long long y = std::max(0LL, (span(desktop.top(), desktop.bottom()) - outerHeight) / 2);
  constexpr long long Far = 32767;  // as far as window coordinates go on X
  return {static_cast<int>(std::min(x, Far)), static_cast<int>(std::min(y, Far))};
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
    RecentreIfDue();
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
      keyboardTakenElsewhere_ = true;
      break;
    case KeyboardGrab::Released:
      if (std::exchange(keyboardTakenElsewhere_, false)) {
        QMetaObject::invokeMethod(this, &FormWindow::KeepNormalSize, Qt::QueuedConnection);
      }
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
  if (fixed_ && windowState() == Qt::WindowNoState && size() != NormalSize()) {
    if (!WindowSystem::Current().TellsWhenAResizeEnds()) {
      // A compositor tells no client when an interactive resize ends (the toolkit drops the
      // resizing state), and answering each of its sizes at once would make the size flip on
      // every motion: the size is undone once the compositor has sent no new one for a while,
      // longer than a hand rests during a drag.
      constexpr int ResizeSettledMs = 500;
      sizeCheck_.start(ResizeSettledMs);
    } else {
      // The window manager's state change may arrive just after its resize: decide afterwards.
      QMetaObject::invokeMethod(this, &FormWindow::KeepNormalSize, Qt::QueuedConnection);
    }
  }
  RecentreIfDue();
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  RecentreIfDue();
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

void FormWindow::RecentreIfDue() {
  // The maximised start counts once the window has its maximised size: a window manager may
  // report it as normal for a moment before (mutter).
  if (recentre_ == Recentre::WhenInStartState && windowState().testFlag(Qt::WindowMaximized) &&
      size() != NormalSize()) {
    recentre_ = Recentre::WhenRestored;
  }
  if (recentre_ == Recentre::WhenRestored && windowState() == Qt::WindowNoState &&
      !restoreCheck_.isActive()) {
    restoreCheck_.start();
  }
  // Once, as soon as the window is framed and in its normal state at its normal size: the frame,
  // the state and the geometry arrive as separate events, in any order. Never in answer to every
  // move: a window manager answers a request it does not grant with a move event of its own, and
  // that would go on for ever.
  if (recentre_ == Recentre::WhenNormalAndFramed && NormalAndFramed()) {
    recentre_ = Recentre::Never;
    MoveToCenter();
  }
}

void FormWindow::RecentreIfRestored() {
  // Asked of the window manager itself, now: the toolkit's word may be one it read late or while
  // the window manager still showed the window on its way to its start state (kwin shows a
  // window it minimises at start first), and its measure of the frame is off while the window
  // manager animates the frame (openbox). Not back yet, it is looked at again when its state
  // next changes.
  if (recentre_ != Recentre::WhenRestored || windowState() != Qt::WindowNoState ||
      size() != NormalSize() || !WindowSystem::Current().ShownNormal(*this)) {
    return;
  }
  const QMarginsF told = WindowSystem::Current().FrameExtents(*this);
  const QMargins frame =
      told.isNull() ? KnownFrameMargins(*this) : Believable(told.toMargins(), *this);
  if (!frame.isNull()) {
    recentre_ = Recentre::Never;
    move(CentredCorner(frame));
    CentreExactly(frame);
  }
}

bool FormWindow::NormalAndFramed() const {
  return windowHandle() != nullptr && !KnownFrameMargins(*this).isNull() &&
         windowState() == Qt::WindowNoState && size() == NormalSize();
}

void FormWindow::KeepNormalSize() {
  // During the window manager's own keyboard resize (its window menu's Resize), each size undone
  // at once would be given again by the window manager at once, for ever: the size is undone
  // when it gives the keyboard back, and the resize has ended.
  if (!fixed_ || windowState() != Qt::WindowNoState || keyboardTakenElsewhere_) {
    return;
  }
  // While a button is held the window manager may be resizing the window by a drag: undone
  // now, the size would fight the drag on every motion. It is undone when the drag ends.
  if (WindowSystem::Current().PointerButtonHeld()) {
    sizeCheck_.start();
    return;
  }
  if (size() != NormalSize()) {
    resize(NormalSize());
  } else {
    // While the user still drags the edge the window manager may not grant the resize, and after
    // the drag it may not say so: then only the X server knows the window is still too big.
    const QSize wanted = NormalSize() * devicePixelRatio();
    const QSize actual = WindowSystem::Current().WindowSize(*this);
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    if (!actual.isValid() ||
        (near(actual.width(), wanted.width()) && near(actual.height(), wanted.height()))) {
      return;  // right: nothing runs any more
    }
    WindowSystem::Current().RequestWindowSize(*this, wanted);
  }
  sizeCheck_.start();  // and look again a little later
}

}  // namespace vcl::native
