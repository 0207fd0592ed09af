/*
 * Keeps a native control in step with its component: the change hooks push the current property
 * values to the handle, and tab changes are also reported to the parent. The handle is supplied
 * through SetHandle and used without a null check, so a derived class has to set it before
 * anything here needs it.
 */
#include "vcl/TWinControl.h"

#include "vcl/PropertyTable.h"
#include "vcl/TControlParent.h"
#include "vcl/native/NativeControl.h"
#include "vcl/native/NativeFont.h"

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
  handle_->SetFocusable(CanFocus());
  if (Parent() != nullptr) {
    Parent()->TabOrderChanged();
  }
}

bool TWinControl::Focused() const {
  return handle_->HasFocus();
}

void TWinControl::SetFocus() {
  if (CanFocus()) {
    handle_->SetFocus(native::FocusReason::Program);
  }
}

void TWinControl::SetHandle(std::unique_ptr<native::NativeControl> handle) {
  handle_ = std::move(handle);
  handle_->SetFocusable(CanFocus());
}

void TWinControl::BoundsChanged(const TRect& /*old*/) {
  handle_->SetBounds(BoundsRect());
}

void TWinControl::ColorChanged() {
  handle_->SetColors(Color(), Font().Color);
}

void TWinControl::FontChanged() {
  handle_->SetFont(FontHandle());
  // The text colour is part of the font, so a font change has to send the colours as well.
  handle_->SetColors(Color(), Font().Color);
}

void TWinControl::CursorChanged() {
  handle_->SetCursor(Cursor());
}

void TWinControl::HintChanged() {
  // The hint doubles as the name that assistive technology reads.
  handle_->SetAccessibleName(Hint());
}

void TWinControl::ParentChanged() {
  handle_->PlaceOn(Parent()->Handle());
  handle_->SetBounds(BoundsRect());
  // This one call sends both the font and the colours.
  FontChanged();
  Parent()->TabOrderChanged();
}

const PropertyTable& TWinControl::Properties() const {
  static const PropertyTable table(
      &TControl::Properties(),
      {
          Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder,
                   IntRange{0, 32767}),
          Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop),
      });
  return table;
}

}  // namespace vcl
