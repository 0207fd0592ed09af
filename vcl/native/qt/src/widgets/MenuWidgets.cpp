#include "widgets/MenuWidgets.h"

#include "vcl/native/FailureGuard.h"
#include "vcl/native/host/ClickTarget.h"
#include "widgets/QtConvert.h"

namespace vcl::native {

std::unique_ptr<NativeMenuBar> NativeMenuBar::Create() {
  return std::make_unique<MenuBar>();
}

std::unique_ptr<NativeMenuItem> NativeMenuItem::Create(ClickTarget& target) {
  return std::make_unique<MenuItem>(target);
}

MenuBar::MenuBar() : bar_(std::make_unique<QMenuBar>()) {
  bar_->setNativeMenuBar(false);  // the bar belongs in the window, as laid out
}

void MenuBar::Add(NativeMenuItem& item) {
  bar_->addAction(&dynamic_cast<MenuItem&>(item).Action());
}

MenuItem::MenuItem(ClickTarget& target) : action_(std::make_unique<QAction>()) {
  // Queued: the command runs from the event loop once the menu has closed, never inside it.
  QObject::connect(
      action_.get(), &QAction::triggered, action_.get(),
      [&target] { Deliver([&target] { target.Clicked(); }); }, Qt::QueuedConnection);
}

MenuItem::~MenuItem() {
  action_->setMenu(static_cast<QMenu*>(nullptr));
}

std::string MenuItem::Caption() const {
  return ToStdString(action_->text());
}

void MenuItem::SetCaption(std::string_view caption) {
  action_->setText(ToQString(caption));
  if (menu_) {
    menu_->setTitle(action_->text());
  }
}

void MenuItem::Add(NativeMenuItem& item) {
  if (!menu_) {
    menu_ = std::make_unique<QMenu>(action_->text());
    action_->setMenu(menu_.get());
  }
  menu_->addAction(&dynamic_cast<MenuItem&>(item).Action());
}

}  // namespace vcl::native
