/*
 * Leads from the native interfaces to the Qt objects behind them, by dynamic casts that drop const
 * where needed.
 */
#include "vcl/native/QtAccess.h"

#include "vcl/native/NativeControl.h"
#include "widgets/FormWindow.h"
#include "widgets/MenuWidgets.h"

namespace vcl::native {

QWidget* QtWidget(const NativeControl& control) {
  // The pointer cast gives null for a control that is no widget; the reference casts below throw
  // std::bad_cast instead.
  return const_cast<QWidget*>(dynamic_cast<const QWidget*>(&control));
}

QWidget* QtWindow(const NativeForm& form) {
  return const_cast<FormWindow*>(&dynamic_cast<const FormWindow&>(form));
}

QWidget* QtClientSurface(const NativeForm& form) {
  return dynamic_cast<const FormWindow&>(form).Client();
}

QMenuBar* QtMenuBar(const NativeMenuBar& bar) {
  return &dynamic_cast<const MenuBar&>(bar).Bar();
}

QAction* QtAction(const NativeMenuItem& item) {
  return &dynamic_cast<const MenuItem&>(item).Action();
}

}  // namespace vcl::native
