#include "FormWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "Accessibility.h"
#include "Guard.h"
#include "MenuWidgets.h"
#include "NativeFontImpl.h"
#include "QtConvert.h"
#include "StartMinimized.h"
#include "vcl/native/FormHost.h"

namespace vcl::native {

std::unique_ptr<NativeForm> NativeForm::Create(FormHost& host) {
  return std::make_unique<FormWindow>(host);
}

FormWindow::FormWindow(FormHost& host)
    : QWidget(nullptr, Qt::Window), host_(host), client_(new ClientSurface(host, this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the menu bar and the client surface cover it all
  // A form's border icons by default: system menu, minimise, maximise, close.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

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
  GraphicNameChanged(*client_, item);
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
    // A window that opens maximised or minimised is not moved once framed: the window manager
    // would take the move as leaving that state. Its normal place then leaves the frame out.
    CenterOnDesktop(state == ShowState::Normal);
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
      ShowMinimizedWithoutActivation(*this);
      break;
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

void FormWindow::CenterOnDesktop(bool correctForFrame) {
  MoveToCenter();
  // The frame's size is known only once the window manager has framed the window.
  frameCorrectionPending_ = correctForFrame;
}

void FormWindow::CorrectForFrame() {
  // Once, when the frame becomes known. Never in answer to every move: a window manager answers
  // a request it does not grant with a move event of its own, and that would go on for ever.
  if (!frameCorrectionPending_ || windowHandle() == nullptr ||
      windowHandle()->frameMargins().isNull()) {
    return;
  }
  frameCorrectionPending_ = false;
  MoveToCenter();
}

void FormWindow::MoveToCenter() {
  // X = (DW - W) / 2 over the virtual desktop, frame included, never negative.
  const QScreen* display = screen();
  if (display == nullptr) {
    return;
  }
  const QRect desktop = display->virtualGeometry();
  const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  const int outerWidth = width() + frame.left() + frame.right();
  const int outerHeight = height() + frame.top() + frame.bottom();
  const int x = std::max(0, (desktop.width() - outerWidth) / 2);
  const int y = std::max(0, (desktop.height() - outerHeight) / 2);
  if (pos() != QPoint(x, y)) {
    move(x, y);
  }
}

bool FormWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    Deliver([this] { host_.Activated(); });
  }
  return QWidget::event(event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The window itself never goes away on a close request; the form decides what happens.
  event->ignore();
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
    // The window manager's state change may arrive just after its resize: decide afterwards.
    QMetaObject::invokeMethod(this, &FormWindow::KeepNormalSize, Qt::QueuedConnection);
  }
  CorrectForFrame();
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  CorrectForFrame();
}

void FormWindow::KeepNormalSize() {
  if (fixed_ && windowState() == Qt::WindowNoState && size() != NormalSize()) {
    resize(NormalSize());
  }
}

}  // namespace vcl::native
