#pragma once
// A menu item: a command, or, once it holds items of its own, a drop-down. A command's OnClick
// runs once, after the menu has closed.

#include <memory>
#include <string>

#include "vcl/TComponent.h"
#include "vcl/TNotifyEvent.h"
#include "vcl/native/host/ClickTarget.h"

namespace vcl {

namespace native {
class NativeMenuItem;
}

class TMenuItem : public TComponent, private native::ClickTarget {
  VCL_CLASS(TMenuItem)

 public:
  explicit TMenuItem(TComponent* Owner);
  ~TMenuItem() override;

  [[nodiscard]] std::string Caption() const;
  void SetCaption(const std::string& caption);
  [[nodiscard]] const TNotifyEvent& OnClick() const { return onClick_; }
  void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

  // Runs OnClick, if bound.
  void Click();

  // Items nested in the layout become its drop-down.
  void InsertChild(TComponent& child) override;

  [[nodiscard]] native::NativeMenuItem& Handle() const { return *handle_; }

  [[nodiscard]] const PropertyTable& Properties() const override;

 private:
  // native::ClickTarget
  [[nodiscard]] bool Clickable() const override { return static_cast<bool>(onClick_); }
  void Clicked() override { Click(); }

  std::unique_ptr<native::NativeMenuItem> handle_;
  TNotifyEvent onClick_;
};

}  // namespace vcl
