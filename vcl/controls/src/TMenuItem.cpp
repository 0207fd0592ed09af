/*
 * Wraps a native menu item, which holds the caption itself, so Caption reads and writes go
 * straight to it. Items nest: the native handle of a child item is added to this one's, while a
 * child of another type is passed to the base class.
 */
#include "vcl/TMenuItem.h"

#include "vcl/Exception.h"
#include "vcl/PropertyTable.h"
#include "vcl/native/NativeMenuItem.h"

namespace vcl {

TMenuItem::TMenuItem(TComponent* Owner)
    : TComponent(Owner), handle_(native::NativeMenuItem::Create(*this)) {}

TMenuItem::~TMenuItem() = default;

std::string TMenuItem::Caption() const {
  return handle_->Caption();
}

void TMenuItem::SetCaption(const std::string& caption) {
  handle_->SetCaption(caption);
}

void TMenuItem::Click() {
  // Without a handler a click does nothing; otherwise the handler receives this item as its
  // argument.
  if (onClick_) {
    onClick_(this);
  }
}

void TMenuItem::InsertChild(TComponent& child) {
  auto* item = dynamic_cast<TMenuItem*>(&child);
  if (item == nullptr) {
    TComponent::InsertChild(child);  // refuses
    return;
  }
  handle_->Add(item->Handle());
}

const PropertyTable& TMenuItem::Properties() const {
  static const PropertyTable table(
      &TComponent::Properties(),
      {
          Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption),
          Property("OnClick", &TMenuItem::OnClick, &TMenuItem::SetOnClick),
      });
  return table;
}

}  // namespace vcl
