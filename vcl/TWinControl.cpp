/*
 * Joins a control to the Qt widget that shows it. A derived class hands over its widget through
 * SetWidget, and the change handlers then copy bounds, font, cursor and hint to it. Changes of tab
 * order or tab stop are reported to the form, which links its stops anew.
 */
#include "vcl/TWinControl.h"

#include <QWidget>

#include "vcl/PropertyTable.h"
#include "vcl/TForm.h"
#include "vcl/native/QtConvert.h"

namespace vcl {

TWinControl::TWinControl(TComponent* Owner) : TControl(Owner) {}

TWinControl::~TWinControl() = default;

void TWinControl::SetTabOrder(int tabOrder) {
  tabOrder_ = tabOrder;
  if (Parent() != nullptr) {
    Parent()->TabOrderChanged();
  }
}

void TWinControl::SetTabStop(bool tabStop) {
  tabStop_ = tabStop;
  if (widget_) {
    // Asks CanFocus rather than tabStop_, since a derived class may override it.
    widget_->setFocusPolicy(CanFocus() ? Qt::StrongFocus : Qt::NoFocus);
  }
  if (Parent() != nullptr) {
    Parent()->TabOrderChanged();
  }
}

bool TWinControl::Focused() const {
  return widget_ && widget_->hasFocus();
}

void TWinControl::SetFocus() {
  if (widget_ && CanFocus()) {
    widget_->setFocus(Qt::OtherFocusReason);
  }
}

void TWinControl::SetWidget(std::unique_ptr<QWidget> widget) {
  widget_ = std::move(widget);
  // Set here too, because the tab stop may have been chosen before there was a widget.
  widget_->setFocusPolicy(CanFocus() ? Qt::StrongFocus : Qt::NoFocus);
}

void TWinControl::BoundsChanged(const TRect& /*old*/) {
  widget_->setGeometry(native::ToQRect(BoundsRect()));
}

void TWinControl::AppearanceChanged() {
  widget_->setFont(native::ToQFont(Font()));
  widget_->update();
}

void TWinControl::CursorChanged() {
  widget_->setCursor(native::ToQtCursor(Cursor()));
}

void TWinControl::HintChanged() {
  widget_->setAccessibleName(native::ToQString(Hint()));
}

void TWinControl::ParentChanged() {
  // Qt now counts the widget as a child of the client area, while widget_ still owns it; so the
  // control must be destroyed before the window.
  widget_->setParent(Parent()->ClientWidget());
  widget_->setGeometry(native::ToQRect(BoundsRect()));
  AppearanceChanged();
}

const PropertyTable& TWinControl::Properties() const {
  static const PropertyTable table(
      &TControl::Properties(),
      {
          PropertyTable::Property<TWinControl>(
              "TabOrder", [](TWinControl& c, const LayoutValue& v,
                             LoadContext&) { c.SetTabOrder(v.AsInt(0, 32767)); }),
          PropertyTable::Property<TWinControl>(
              "TabStop",
              [](TWinControl& c, const LayoutValue& v, LoadContext&) { c.SetTabStop(v.AsBool()); }),
      });
  return table;
}

}  // namespace vcl
