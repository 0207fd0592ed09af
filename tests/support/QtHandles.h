#pragma once
// The Qt widgets behind the layer's controls, for tests that drive the toolkit directly.

#include <QAction>
#include <QMenuBar>
#include <QWidget>

#include "vcl/TForm.h"
#include "vcl/TMainMenu.h"
#include "vcl/TMenuItem.h"
#include "vcl/TWinControl.h"
#include "vcl/native/QtAccess.h"

namespace testing_support {

inline QWidget* WidgetOf(const vcl::TWinControl& control) {
  return vcl::native::QtWidget(control.Handle());
}
inline QWidget* WindowOf(const vcl::TForm& form) {
  return vcl::native::QtWindow(form.Handle());
}
// The client area, on which the form draws its labels and hosts its controls.
inline QWidget* SurfaceOf(const vcl::TForm& form) {
  return vcl::native::QtClientSurface(form.Handle());
}
inline QMenuBar* BarOf(const vcl::TMainMenu& menu) {
  return vcl::native::QtMenuBar(menu.Handle());
}
inline QAction* ActionOf(const vcl::TMenuItem& item) {
  return vcl::native::QtAction(item.Handle());
}

}  // namespace testing_support
