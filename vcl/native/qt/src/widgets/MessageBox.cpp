#include "vcl/native/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

#include "widgets/FormWindow.h"
#include "widgets/FrameMargins.h"
#include "widgets/QtConvert.h"
#include "windowsystem/WindowSystem.h"

namespace vcl::native {
namespace {

// `text` with each line broken at word boundaries where it would be wider than `limit` pixels.
QString BrokenAt(const QString& text, const QFontMetrics& metrics, int limit) {
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    QString current;
    for (const QString& word : line.split(QLatin1Char(' '))) {
      const QString longer = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
      if (!current.isEmpty() && metrics.horizontalAdvance(longer) > limit) {
        lines << current;
        current = word;
      } else {
        current = longer;
      }
    }
    lines << current;
  }
  return lines.join(QLatin1Char('\n'));
}

// A message box whose whole content can be copied with the copy key, for pasting into a report.
class CopyableMessageBox : public QMessageBox {
 public:
  CopyableMessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent)
      : QMessageBox(icon, title, text, QMessageBox::NoButton, parent), text_(text) {
    settleLater_.setSingleShot(true);
    QObject::connect(&settleLater_, &QTimer::timeout, this, &CopyableMessageBox::Settle);
  }

  // Wide enough for its title beside the window manager's buttons, as message boxes widen for
  // a long caption: the title in a bold face of the window font, plus room for the window icon
  // and three title-bar buttons, each about a title bar high; on Wayland, wide enough for the
  // toolkit's own frame too. The box sizes itself to its layout's minimum, so the width goes in
  // as a row of that layout.
  void WidenForTitle() {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (grid == nullptr) {
      return;
    }
    QFont titleFont = font();
    titleFont.setBold(true);
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const int title = QFontMetrics(titleFont).horizontalAdvance(windowTitle());
    titleRoom_ = title + std::max(5 * titleBar, WindowSystem::Current().FrameRoomBesideTitle());
    titleSpacer_ = new QSpacerItem(titleRoom_, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    grid->addItem(titleSpacer_, grid->rowCount(), 0, 1, grid->columnCount());
  }

 protected:
  // A new layout is fitted to the screen here, in place of the toolkit's sizing by the work area.
  bool event(QEvent* event) override {
    if (event->type() != QEvent::LayoutRequest) {
      return QMessageBox::event(event);
    }
    // Past the message box's own handling, which would size the box by the work area again.
    const bool handled = QDialog::event(event);  // NOLINT(bugprone-parent-virtual-call)
    if (isVisible()) {
      FitToScreen();
    }
    return handled;
  }

  // Resized, the box settles (Settle) once the toolkit has taken the new size in.
  void resizeEvent(QResizeEvent* event) override {
    QMessageBox::resizeEvent(event);
    if (isVisible()) {
      settleLater_.start(0);
    }
  }
  // The window manager's framing and placing come as events on the window (reparenting, the
  // frame's extents, its position), with or without a move of the toolkit's: after each.
  bool nativeEvent(const QByteArray& type, void* message, qintptr* result) override {
    // The user moving the box: the window manager takes the keyboard from it for its move (and
    // its resize and window menu), or the box is told of a move while a button is held on its
    // frame. From then on it stays where the user puts it. (Centred again after a move,
    // the box went back to the centre as the user let go under openbox.)
    if (isVisible() && !movedByUser_ &&
        (WindowSystem::Current().KeyboardGrabChange(type, message, internalWinId()) ==
             KeyboardGrab::TakenElsewhere ||
         (WindowSystem::Current().IsConfigureNotify(type, message, internalWinId()) &&
          WindowSystem::Current().PointerButtonHeld()))) {
      movedByUser_ = true;
    }
    settleLater_.start(0);
    return QMessageBox::nativeEvent(type, message, result);
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      const QString rule = QStringLiteral("---------------------------\n");
      QStringList buttonTexts;
      for (const QAbstractButton* button : buttons()) {
        buttonTexts << button->text();
      }
      QGuiApplication::clipboard()->setText(rule + windowTitle() + '\n' + rule + text_ + '\n' +
                                            rule + buttonTexts.join(QStringLiteral("   ")) + '\n' +
                                            rule);
      return;
    }
    QMessageBox::keyPressEvent(event);
  }

  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // sizes the box, fixed
    FitToScreen();
    // A dialog frame: moved and closed, never resized, minimised or maximised, where the window
    // manager honours these hints (openbox keeps its minimise button whatever they say).
    WindowSystem::Current().SetMotifHints(*this, MotifMove | MotifClose,
                                          MotifBorder | MotifTitle | MotifMenu);
    // An empty title stays empty: the toolkit would put the program's file name there.
    if (windowTitle().isEmpty()) {
      WindowSystem::Current().SetTitle(*this, {});
    }
    // Centred on the screen, not on the window that owns it, by the frame the window manager
    // tells before the box is mapped; once more when it has framed the box, where it did not.
    expectedFrame_ = Believable(WindowSystem::Current().RequestFrameExtents(*this), *this);
    centreMoves_ = 0;
    exactMoves_ = 0;
    checkedAt_ = {};
    movedByUser_ = false;
    MoveToCentre();
  }

 private:
  // Where the outer frame's corner goes for its centre to be on the screen's centre, as far as
  // the frame is known.
  [[nodiscard]] QPoint CentredCorner() const {
    const QScreen* display = screen();
    if (display == nullptr) {
      return pos();
    }
    // Where it does not fit, its frame's corner stands at the screen's, as the main window's.
    const QSize outer = size().grownBy(Frame());
    const QRect area = display->geometry();
    return {area.left() + std::max(0, (area.width() - outer.width()) / 2),
            area.top() + std::max(0, (area.height() - outer.height()) / 2)};
  }
  // The box's own corner, placed exactly (static gravity): window managers differ in how they
  // place a window by its frame's corner.
  [[nodiscard]] QPoint FrameOffset() const { return {Frame().left(), Frame().top()}; }
  // The window manager's frame as far as it is known: as it told it beforehand until it has
  // framed the box.
  [[nodiscard]] QMargins Frame() const { return KnownFrameMarginsOr(*this, expectedFrame_); }
  void MoveToCentre() {
    if (QWindow* window = windowHandle()) {
      window->setPosition(CentredCorner() + FrameOffset());
    } else {
      move(CentredCorner());
    }
  }

  // With the frame known and the box at its fixed size, centred by its frame if it is not (the
  // window manager may have placed it by a policy of its own meanwhile). A few times at most: a
  // window manager answers a move it does not grant with a move of its own.
  void CentreIfOff() {
    constexpr int MostMoves = 3;
    if (centreMoves_ < MostMoves && isVisible() && AtFixedSize() && !Frame().isNull() &&
        !CentredByToolkit()) {
      ++centreMoves_;
      MoveToCentre();
    }
  }
  // Within one of the toolkit's pixels on each side: the exact device pixel, once taken, reads
  // back rounded either way.
  [[nodiscard]] bool CentredByToolkit() const {
    const QPoint off = geometry().topLeft() - FrameOffset() - CentredCorner();
    return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
  }

  // Scaled, the toolkit's pixels are coarser than the screen's, and the box it centred may stand
  // a device pixel off. Once the window manager shows it framed where the toolkit centred it, the
  // box takes the exact device pixel, past the toolkit (twice at most). Not sooner: a place asked
  // for before the window manager has placed the box by its own policy may be lost under load.
  void CentreExactlyIfOff() {
    constexpr int MostMoves = 2;
    // Found centred, not asked of the server again until the box stands elsewhere.
    if (exactMoves_ >= MostMoves || devicePixelRatioF() == 1.0 || geometry() == checkedAt_ ||
        !CentredByToolkit() || !Shown()) {
      return;
    }
    if (WindowSystem::Current().WindowCentred(*this, DeviceFrame())) {
      checkedAt_ = geometry();
    } else {
      ++exactMoves_;
      WindowSystem::Current().CentreWindow(*this, DeviceFrame());
    }
  }
  [[nodiscard]] QMargins DeviceFrame() { return DeviceFrameMargins(*this, Frame()).margins; }
  // Visible at its fixed size, and shown by the window manager, where one runs.
  [[nodiscard]] bool Shown() {
    return isVisible() && AtFixedSize() &&
           (WindowSystem::Current().ShownNormal(*this) ||
            !WindowSystem::Current().WindowManagerRuns());
  }

  // After the toolkit has taken in what changed: centred by its frame once that is known, until
  // the user moves it; and back at its fixed size if another client resized it where the window
  // manager let it.
  void Settle() {
    if (!movedByUser_) {
      CentreIfOff();
      CentreExactlyIfOff();
    }
    if (isVisible() && minimumSize() == maximumSize() && !AtFixedSize()) {
      resize(minimumSize());
    }
  }
  [[nodiscard]] bool AtFixedSize() const {
    return minimumSize() == maximumSize() && size() == minimumSize();
  }

  // The toolkit sizes the box within the work area that the window manager, or any other
  // client, states (a work area of nothing left the box unmapped, or one pixel wide), and breaks
  // its lines only beyond limits of its own. Sized again here by the screen itself: each line
  // broken at word boundaries beyond half the screen's width, the title's room no wider than the
  // screen, the box as the toolkit sizes it otherwise.
  void FitToScreen() {
    const QScreen* display = screen();
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (display == nullptr || label == nullptr || layout() == nullptr) {
      return;
    }
    const QRect area = display->geometry();
    const int titleRoom = std::min(titleRoom_, area.width());
    if (titleSpacer_ != nullptr && titleSpacer_->sizeHint().width() != titleRoom) {
      titleSpacer_->changeSize(titleRoom, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
      layout()->invalidate();
    }
    // Each setting changes, and asks for a new layout, only when it differs: a label told its
    // word wrap again lays itself out anew, which would bring this here again, for ever.
    if (label->wordWrap()) {
      label->setWordWrap(false);
    }
    const QString broken = BrokenAt(text_, label->fontMetrics(), std::max(1, area.width() / 2));
    if (label->text() != broken) {
      label->setText(broken);
    }
    layout()->activate();
    const int width = std::min(layout()->totalMinimumSize().width(), area.width());
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                     : layout()->totalMinimumSize().height();
    setFixedSize(width, height);
  }

  QString text_;  // as given, its lines unbroken
  int titleRoom_ = 0;
  QSpacerItem* titleSpacer_ = nullptr;  // owned by the layout
  QMargins expectedFrame_;
  int centreMoves_ = 0;
  int exactMoves_ = 0;
  QRect checkedAt_;  // where the box stood when it was last found centred to the device pixel
  bool movedByUser_ = false;
  QTimer settleLater_;  // the next turn of the loop, after the toolkit's own handling
};

// The window that owns a box, so that the window manager keeps the box above it and hands the
// focus back to it afterwards: the active window, or else the program's form, whether or not the
// compositor made it active (on Wayland it may not have); none before there is a form.
QWidget* Owner() {
  if (QWidget* active = QApplication::activeWindow()) {
    return active;
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (dynamic_cast<FormWindow*>(window) != nullptr && window->isVisible()) {
      return window;
    }
  }
  return nullptr;
}

}  // namespace

void RunMessageBox(std::string_view title, std::string_view text, MessageIcon icon) {
  // Lines break at CR LF; Qt wants plain line feeds.
  QString body = ToQString(text);
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  CopyableMessageBox box(icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon,
                         ToQString(title), body, Owner());
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.WidenForTitle();
  // The one button stands centred below the text.
  if (auto* buttons = box.findChild<QDialogButtonBox*>()) {
    buttons->setCenterButtons(true);
  }
  ok->setFocus();
  // Afterwards the focus goes back where it was, as it does after any modal box.
  const QPointer<QWidget> focused = QApplication::focusWidget();
  box.exec();
  if (focused != nullptr && focused->isVisible()) {
    // A Wayland compositor gives the focus back to the box's parent itself, and the toolkit's
    // request for it would look for the box's native window, which is gone by then (a crash in
    // Qt 6.4 when the box has just closed).
    if (!WindowSystem::Current().GivesFocusBackAfterABox()) {
      focused->activateWindow();
    }
    focused->setFocus(Qt::ActiveWindowFocusReason);
  }
}

}  // namespace vcl::native
