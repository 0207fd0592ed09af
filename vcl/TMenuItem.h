#pragma once
// A menu item: a command, or, once it holds items of its own, a drop-down. A command's OnClick
// runs once, after the menu has closed.

#include <memory>
#include <string>

#include "vcl/TComponent.h"
#include "vcl/TNotifyEvent.h"

class QAction;
class QMenu;

namespace vcl {

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* Owner);
  ~TMenuItem() override;

  [[nodiscard]] std::string Caption() const;
  void SetCaption(const std::string& caption);
  [[nodiscard]] const TNotifyEvent& OnClick() const { return onClick_; }
  void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

  // Runs OnClick, guarded.
  void Click();

  void Add(TMenuItem& item);
  void SetParentComponent(TComponent* parent) override;

  [[nodiscard]] QAction* Action() const { return action_.get(); }
  [[nodiscard]] QMenu* SubMenu() const { return menu_.get(); }

  [[nodiscard]] const PropertyTable& Properties() const override;
  [[nodiscard]] std::string_view ClassName() const override { return "TMenuItem"; }

 private:
  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QAction> action_;
  TNotifyEvent onClick_;
};

}  // namespace vcl
