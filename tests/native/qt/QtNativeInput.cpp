// The conformance group's input on the Qt floor: Qt Test's mouse and key events, given to the
// widget under the point or with the focus, as the window system would.
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "tests/native/NativeInput.h"
#include "vcl/native/QtAccess.h"

namespace conformance {
namespace {

// Turns the group's input into Qt Test events on the form's widgets. Clicks go to the child under
// the point, keys to the widget that FocusIn finds. Events are sent directly, while paints and
// other posted work wait for Settle. A message box is answered by a polling timer set up
// beforehand.
QWidget* FocusIn(vcl::native::NativeForm& form) {
  QWidget* window = vcl::native::QtWindow(form);
  QWidget* focus = window->focusWidget();
  return focus != nullptr ? focus : window;
}

class QtNativeInput final : public NativeInput {
 public:
  void Settle() override {
    // Handling one batch can post more events, so several rounds run; the fixed number keeps the
    // wait bounded.
    for (int round = 0; round < 4; ++round) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
  }

  void Click(vcl::native::NativeForm& form, int x, int y) override {
    QWidget* surface = vcl::native::QtClientSurface(form);
    const QPoint point(x, y);
    QWidget* under = surface->childAt(point);
    QWidget* target = under != nullptr ? under : surface;
    // The event needs the target's own coordinates: 70,20 on a child placed at 60,10 arrives as
    // 10,10.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(surface, point));
  }

  void Press(vcl::native::NativeForm& form, Key key) override {
    // Indexed by Key's value, so the order must match the enum: Key::Return is 2 and picks
    // Qt::Key_Return.
    constexpr Qt::Key Keys[] = {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape};
    QTest::keyClick(FocusIn(form), Keys[static_cast<int>(key)]);
  }

  void Type(vcl::native::NativeForm& form, std::string_view text) override {
    QTest::keyClicks(FocusIn(form),
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }

  void ChooseMenuCommand(vcl::native::NativeForm& form, int menu, int command) override {
    auto* bar = vcl::native::QtWindow(form)->findChild<QMenuBar*>();
    QAction* item = bar->actions().at(menu);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(item).center());
    // Lets the drop-down open before it is looked up as the active popup.
    Settle();
    auto* dropDown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (dropDown == nullptr) {
      return;
    }
    QAction* chosen = dropDown->actions().at(command);
    QTest::mouseClick(dropDown, Qt::LeftButton, {}, dropDown->actionGeometry(chosen).center());
  }

  [[nodiscard]] bool MenuOpen() const override {
    return QApplication::activePopupWidget() != nullptr;
  }

  void AnswerNextMessageBox(std::function<void(std::string, std::string)> seen) override {
    // The box runs a loop of its own: looked for from inside it.
    auto* watch = new QTimer(qApp);
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, seen = std::move(seen)] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The box may not be up yet; the next tick looks again.
      if (box == nullptr || !box->isVisible()) {
        return;
      }
      // Title and text are read before Return closes the box.
      seen(box->windowTitle().toStdString(), box->text().toStdString());
      QTest::keyClick(box, Qt::Key_Return);
      // Deletion is deferred because this runs inside the timer's own signal; stopping it limits
      // the answer to one box.
      watch->deleteLater();
      watch->stop();
    });
    watch->start();
  }
};

}  // namespace

std::unique_ptr<NativeInput> NativeInput::Create() {
  return std::make_unique<QtNativeInput>();
}

}  // namespace conformance
