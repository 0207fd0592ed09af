/*
 * Represents a menu entry by a Qt action, which becomes a drop-down once a first child is added.
 * The layout places an item through SetParentComponent, which hands it to the menu bar or to the
 * parent item. A chosen command comes back through Click.
 */
#include "vcl/TMenuItem.h"

#include <QAction>
#include <QMenu>

#include "vcl/Exception.h"
#include "vcl/LoadContext.h"
#include "vcl/PropertyTable.h"
#include "vcl/TApplication.h"
#include "vcl/TMainMenu.h"
#include "vcl/native/QtConvert.h"

namespace vcl {

TMenuItem::TMenuItem(TComponent* Owner) : TComponent(Owner), action_(std::make_unique<QAction>()) {
  // Queued: the command runs from the event loop once the menu has closed, never inside it.
  QObject::connect(
      action_.get(), &QAction::triggered, action_.get(), [this] { Click(); }, Qt::QueuedConnection);
}

TMenuItem::~TMenuItem() {
  // Detaches the drop-down before the members go: action_ is destroyed before menu_, being
  // declared after it. The cast tells the compiler which pointer type the null is.
  action_->setMenu(static_cast<QMenu*>(nullptr));
}

std::string TMenuItem::Caption() const {
  return native::ToStdString(action_->text());
}

void TMenuItem::SetCaption(const std::string& caption) {
  action_->setText(native::ToQString(caption));
  // The drop-down holds its own copy of the title, so it has to follow.
  if (menu_) {
    menu_->setTitle(action_->text());
  }
}

void TMenuItem::Click() {
  if (onClick_) {
    Application->Dispatch(onClick_, this);
  }
}

void TMenuItem::Add(TMenuItem& item) {
  // Created with the first child only, so a plain command never gets an empty drop-down.
  if (!menu_) {
    menu_ = std::make_unique<QMenu>(action_->text());
    action_->setMenu(menu_.get());
  }
  menu_->addAction(item.Action());
}

void TMenuItem::SetParentComponent(TComponent* parent) {
  if (auto* bar = dynamic_cast<TMainMenu*>(parent)) {
    bar->Add(*this);
  } else if (auto* item = dynamic_cast<TMenuItem*>(parent)) {
    item->Add(*this);
  } else {
    throw Exception("a TMenuItem can only be placed in a menu or another menu item");
  }
}

const PropertyTable& TMenuItem::Properties() const {
  static const PropertyTable table(
      &TComponent::Properties(),
      {
          PropertyTable::Property<TMenuItem>(
              "Caption",
              [](TMenuItem& c, const LayoutValue& v, LoadContext&) { c.SetCaption(v.AsString()); }),
          PropertyTable::Property<TMenuItem>(
              "OnClick", [](TMenuItem& c, const LayoutValue& v,
                            LoadContext& context) { c.SetOnClick(context.Handler(v)); }),
      });
  return table;
}

}  // namespace vcl
