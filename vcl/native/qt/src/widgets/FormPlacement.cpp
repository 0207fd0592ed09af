#include "widgets/FormPlacement.h"

#include <QMetaObject>
#include <QRect>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "widgets/FrameMargins.h"
#include "windowsystem/WindowSystem.h"

namespace vcl::native {

FormPlacement::FormPlacement(QWidget& window, std::function<QSize()> normalSize)
    : window_(window), normalSize_(std::move(normalSize)) {
  constexpr int SizeCheckMs = 150;
  sizeCheck_.setSingleShot(true);
  sizeCheck_.setInterval(SizeCheckMs);
  QObject::connect(&sizeCheck_, &QTimer::timeout, &window_, [this] { KeepNormalSize(); });
  // A window manager may report the normal state for a moment while it still puts the window in
  // its start state (kwin, mutter): a move then would keep it there.
  constexpr int RestoreCheckMs = 150;
  restoreCheck_.setSingleShot(true);
  restoreCheck_.setInterval(RestoreCheckMs);
  QObject::connect(&restoreCheck_, &QTimer::timeout, &window_, [this] { RecentreIfRestored(); });
}

void FormPlacement::BeforeNativeWindow(ShowState state, bool centre) {
  if (!centre) {
    return;
  }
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

void FormPlacement::BeforeMapping(ShowState state, bool centre) {
  if (!centre || state != ShowState::Normal) {
    return;
  }
  // Asked before the window is mapped, the window manager tells the frame it will put round
  // it, and the window is mapped centred by that frame, where it stays: placed by its own
  // corner (static gravity), the frame added, since the toolkit does not know the frame yet.
  if (const QMargins told =
          Believable(WindowSystem::Current().RequestFrameExtents(window_), window_);
      !told.isNull()) {
    window_.move(CentredCorner(told) + QPoint(told.left(), told.top()));
    recentre_ = Recentre::Never;  // it stands where the first move puts it
  }
  // To the device pixel, by the frame the window manager told where it told one (its widths
  // may be no whole number of the toolkit's pixels); where none answers, by the window alone.
  if (CentreExactly({})) {
    recentre_ = Recentre::Never;
  }
}

void FormPlacement::MoveToCenter() {
  // Moved even where it already stands: the window manager is told the place was chosen.
  window_.move(CentredCorner(KnownFrameMargins(window_)));
  CentreExactly(KnownFrameMargins(window_));
}

bool FormPlacement::CentreExactly(const QMargins& frame) {
  const DeviceFrame device = DeviceFrameMargins(window_, frame);
  WindowSystem::Current().CentreWindow(window_, device.margins);
  return device.stated;
}

QPoint FormPlacement::CentredCorner(const QMargins& frame) const {
  // X = (DW - W) / 2 over the virtual desktop, frame included, never negative.
  const QScreen* display = window_.screen();
  if (display == nullptr) {
    return window_.pos();
  }
  // In 64 bits: whatever sizes the screen and the scale make, the sums cannot overflow.
  const QRect desktop = display->virtualGeometry();
  const auto span = [](long long first, long long last) { return last - first + 1; };
  const long long outerWidth = 0LL + window_.width() + frame.left() + frame.right();
  const long long outerHeight = 0LL + window_.height() + frame.top() + frame.bottom();
  const long long x = std::max(0LL, (span(desktop.left(), desktop.right()) - outerWidth) / 2);
  const long long y = std::max(0LL, (span(desktop.top(), desktop.bottom()) - outerHeight) / 2);
  constexpr long long Far = 32767;  // as far as window coordinates go on X
  return {static_cast<int>(std::min(x, Far)), static_cast<int>(std::min(y, Far))};
}

void FormPlacement::Changed() {
  // The maximised start counts once the window has its maximised size: a window manager may
  // report it as normal for a moment before (mutter).
  if (recentre_ == Recentre::WhenInStartState &&
      window_.windowState().testFlag(Qt::WindowMaximized) && window_.size() != normalSize_()) {
    recentre_ = Recentre::WhenRestored;
  }
  if (recentre_ == Recentre::WhenRestored && window_.windowState() == Qt::WindowNoState &&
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

void FormPlacement::Resized() {
  if (fixed_ && window_.windowState() == Qt::WindowNoState && window_.size() != normalSize_()) {
    if (!WindowSystem::Current().TellsWhenAResizeEnds()) {
      // A compositor tells no client when an interactive resize ends (the toolkit drops the
      // resizing state), and answering each of its sizes at once would make the size flip on
      // every motion: the size is undone once the compositor has sent no new one for a while,
      // longer than a hand rests during a drag.
      constexpr int ResizeSettledMs = 500;
      sizeCheck_.start(ResizeSettledMs);
    } else {
      // The window manager's state change may arrive just after its resize: decide afterwards.
      QMetaObject::invokeMethod(
          &window_, [this] { KeepNormalSize(); }, Qt::QueuedConnection);
    }
  }
  Changed();
}

void FormPlacement::KeyboardTakenElsewhere(bool taken) {
  if (std::exchange(keyboardTakenElsewhere_, taken) && !taken) {
    QMetaObject::invokeMethod(
        &window_, [this] { KeepNormalSize(); }, Qt::QueuedConnection);
  }
}

void FormPlacement::RecentreIfRestored() {
  // Asked of the window manager itself, now: the toolkit's word may be one it read late or while
  // the window manager still showed the window on its way to its start state (kwin shows a
  // window it minimises at start first), and its measure of the frame is off while the window
  // manager animates the frame (openbox). Not back yet, it is looked at again when its state
  // next changes.
  if (recentre_ != Recentre::WhenRestored || window_.windowState() != Qt::WindowNoState ||
      window_.size() != normalSize_() || !WindowSystem::Current().ShownNormal(window_)) {
    return;
  }
  const QMarginsF told = WindowSystem::Current().FrameExtents(window_);
  const QMargins frame =
      told.isNull() ? KnownFrameMargins(window_) : Believable(told.toMargins(), window_);
  if (!frame.isNull()) {
    recentre_ = Recentre::Never;
    window_.move(CentredCorner(frame));
    CentreExactly(frame);
  }
}

bool FormPlacement::NormalAndFramed() const {
  return window_.windowHandle() != nullptr && !KnownFrameMargins(window_).isNull() &&
         window_.windowState() == Qt::WindowNoState && window_.size() == normalSize_();
}

void FormPlacement::KeepNormalSize() {
  // During the window manager's own keyboard resize (its window menu's Resize), each size undone
  // at once would be given again by the window manager at once, for ever: the size is undone
  // when it gives the keyboard back, and the resize has ended.
  if (!fixed_ || window_.windowState() != Qt::WindowNoState || keyboardTakenElsewhere_) {
    return;
  }
  // While a button is held the window manager may be resizing the window by a drag: undone
  // now, the size would fight the drag on every motion. It is undone when the drag ends.
  if (WindowSystem::Current().PointerButtonHeld()) {
    sizeCheck_.start();
    return;
  }
  const QSize normal = normalSize_();
  if (window_.size() != normal) {
    window_.resize(normal);
  } else {
    // While the user still drags the edge the window manager may not grant the resize, and after
    // the drag it may not say so: then only the X server knows the window is still too big.
    const QSize wanted = normal * window_.devicePixelRatio();
    const QSize actual = WindowSystem::Current().WindowSize(window_);
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    if (!actual.isValid() ||
        (near(actual.width(), wanted.width()) && near(actual.height(), wanted.height()))) {
      return;  // right: nothing runs any more
    }
    WindowSystem::Current().RequestWindowSize(window_, wanted);
  }
  sizeCheck_.start();  // and look again a little later
}

}  // namespace vcl::native
