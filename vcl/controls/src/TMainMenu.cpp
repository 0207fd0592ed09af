/*
 * Backs a main menu with a native menu bar: the bar is created along with the component, and the
 * native handle of each menu item inserted as a child is added to it.
 */
#include "vcl/TMainMenu.h"

#include "vcl/PropertyTable.h"
#include "vcl/TMenuItem.h"
#include "vcl/native/NativeMenuBar.h"

namespace vcl {

TMainMenu::TMainMenu(TComponent* Owner)
    : TComponent(Owner), handle_(native::NativeMenuBar::Create()) {}

TMainMenu::~TMainMenu() = default;

void TMainMenu::InsertChild(TComponent& child) {
  auto* item = dynamic_cast<TMenuItem*>(&child);
  if (item == nullptr) {
    TComponent::InsertChild(child);  // refuses
    return;
  }
  handle_->Add(item->Handle());
}

const PropertyTable& TMainMenu::Properties() const {
  static const PropertyTable table(&TComponent::Properties(), {});
  return table;
}

}  // namespace vcl
