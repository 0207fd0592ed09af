#include "x11/StartMinimized.h"

#include <QWidget>

namespace vcl::native {

void ShowMinimizedWithoutActivation(QWidget& window) {
  // The toolkit writes the minimised state as the initial state of a window not mapped yet.
  window.setAttribute(Qt::WA_ShowWithoutActivating);
  window.setWindowState(Qt::WindowMinimized);
  window.show();
  window.setAttribute(Qt::WA_ShowWithoutActivating, false);
}

}  // namespace vcl::native
