/*
 * Makes Tab go from the first control to the second; one that is no QWidget throws std::bad_cast.
 */
#include <QWidget>

#include "vcl/native/NativeControl.h"

namespace vcl::native {

void SetTabOrder(NativeControl& first, NativeControl& second) {
  QWidget::setTabOrder(&dynamic_cast<QWidget&>(first), &dynamic_cast<QWidget&>(second));
}

}  // namespace vcl::native
