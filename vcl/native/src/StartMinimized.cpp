#include "StartMinimized.h"

#include <QWidget>
#include <QWindow>

namespace vcl::native {
namespace {

// Minimises the window as soon as the window manager has put it on the screen, then goes: a
// minimise request counts only for a window the window manager already manages.
class MinimizeWhenExposed : public QObject {
 public:
  explicit MinimizeWhenExposed(QWidget& window) : QObject(&window), window_(window) {
    window.windowHandle()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && window_.windowHandle()->isExposed()) {
      window_.windowHandle()->removeEventFilter(this);
      window_.showMinimized();
      deleteLater();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& window_;
};

}  // namespace

void ShowMinimizedWithoutActivation(QWidget& window) {
  window.setAttribute(Qt::WA_ShowWithoutActivating);
  window.winId();
  new MinimizeWhenExposed(window);  // owned by the window
  window.show();
  window.setAttribute(Qt::WA_ShowWithoutActivating, false);
}

}  // namespace vcl::native
