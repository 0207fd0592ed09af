#pragma once
// A control with a native window of its own, which paints itself: a change of its text or colour
// repaints it alone, never the form beneath.

#include <memory>

#include "vcl/TControl.h"

namespace vcl {

namespace native {
class NativeControl;
}

class TWinControl : public TControl {
  VCL_CLASS(TWinControl)

 public:
  explicit TWinControl(TComponent* Owner);
  ~TWinControl() override;

  [[nodiscard]] int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int tabOrder);
  [[nodiscard]] bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop);
  // Whether the control can take the keyboard focus at all.
  [[nodiscard]] virtual bool CanFocus() const { return tabStop_; }

  [[nodiscard]] bool Focused() const;
  void SetFocus();

  // The native window.
  [[nodiscard]] native::NativeControl& Handle() const { return *handle_; }

  [[nodiscard]] const PropertyTable& Properties() const override;

 protected:
  void SetHandle(std::unique_ptr<native::NativeControl> handle);
  void BoundsChanged(const TRect& old) override;
  void ColorChanged() override;
  void FontChanged() override;
  void CursorChanged() override;
  void HintChanged() override;
  void ParentChanged() override;

 private:
  std::unique_ptr<native::NativeControl> handle_;
  int tabOrder_ = -1;
  bool tabStop_ = true;
};

}  // namespace vcl
