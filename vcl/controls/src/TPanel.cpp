/*
 * A panel control whose native widget is also told a toggle state, worked out from the panel's
 * colour and its checked colour. A change to either one sends the state again.
 */
#include "vcl/TPanel.h"

#include "vcl/PropertyTable.h"
#include "vcl/native/NativePanel.h"

namespace vcl {

TPanel::TPanel(TComponent* Owner) : TWinControl(Owner) {
  // SetTabStop calls into the native handle at once, so the handle has to be in place before it.
  SetHandle(native::NativePanel::Create(*this));
  SetTabStop(false);
  SetColor(clBtnFace);
}

void TPanel::SetCaption(std::string caption) {
  if (caption != caption_) {
    caption_ = std::move(caption);
    static_cast<native::NativePanel&>(Handle()).SetCaption(caption_);
  }
}

void TPanel::SetCheckedColor(TColor color) {
  checkedColor_ = color;
  ToggleStateChanged();
}

void TPanel::ColorChanged() {
  TWinControl::ColorChanged();
  ToggleStateChanged();
}

void TPanel::ToggleStateChanged() {
  // With clNone as the checked colour the first flag is false; the second is true exactly while
  // the two colours are equal.
  static_cast<native::NativePanel&>(Handle()).SetToggleState(checkedColor_ != clNone,
                                                             Color() == checkedColor_);
}

const PropertyTable& TPanel::Properties() const {
  static const PropertyTable table(
      &TWinControl::Properties(),
      {
          Property("Caption", &TPanel::Caption, &TPanel::SetCaption),
          Property("CheckedColor", &TPanel::CheckedColor, &TPanel::SetCheckedColor),
      });
  return table;
}

}  // namespace vcl
