#include "vcl/TPanel.h"

#include "vcl/PropertyTable.h"
#include "vcl/native/NativePanel.h"

namespace vcl {

TPanel::TPanel(TComponent* Owner) : TWinControl(Owner) {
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

const PropertyTable& TPanel::Properties() const {
  static const PropertyTable table(&TWinControl::Properties(),
                                   {Property("Caption", &TPanel::Caption, &TPanel::SetCaption)});
  return table;
}

}  // namespace vcl
