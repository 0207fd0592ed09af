/*
 * Wraps a Qt menu bar as a component that a form can hold.
 */
#include "vcl/TMainMenu.h"

#include <QMenuBar>

#include "vcl/Exception.h"
#include "vcl/PropertyTable.h"
#include "vcl/TForm.h"
#include "vcl/TMenuItem.h"

namespace vcl {

TMainMenu::TMainMenu(TComponent* Owner) : TComponent(Owner), bar_(std::make_unique<QMenuBar>()) {
  bar_->setNativeMenuBar(false);  // the bar belongs in the window, as laid out
}

TMainMenu::~TMainMenu() = default;

void TMainMenu::Add(TMenuItem& item) {
  // The bar only refers to the action; the item still owns it.
  bar_->addAction(item.Action());
}

void TMainMenu::SetParentComponent(TComponent* parent) {
  // Only checks the parent: the bar reaches the window through TForm::SetMenu.
  if (dynamic_cast<TForm*>(parent) == nullptr) {
    throw Exception("a TMainMenu can only be placed on a form");
  }
}

const PropertyTable& TMainMenu::Properties() const {
  static const PropertyTable table(&TComponent::Properties(), {});
  return table;
}

}  // namespace vcl
