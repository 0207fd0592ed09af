#pragma once
// A form's menu bar. Its items are TMenuItems placed in it by the layout.

#include <memory>

#include "vcl/TComponent.h"

namespace vcl {

namespace native {
class NativeMenuBar;
}

class TMainMenu : public TComponent {
  VCL_CLASS(TMainMenu)

 public:
  explicit TMainMenu(TComponent* Owner);
  ~TMainMenu() override;

  // Items nested in the layout go into the bar.
  void InsertChild(TComponent& child) override;

  [[nodiscard]] native::NativeMenuBar& Handle() const { return *handle_; }

  [[nodiscard]] const PropertyTable& Properties() const override;

 private:
  std::unique_ptr<native::NativeMenuBar> handle_;
};

}  // namespace vcl
