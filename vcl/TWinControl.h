#pragma once
// A control with a native window of its own, which paints itself: a change of its text or colour
// repaints it alone, never the form beneath.

#include <memory>

#include "vcl/TControl.h"

class QWidget;

namespace vcl {

class TWinControl : public TControl {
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

  // The native widget, for the layer's own use and for tests.
  [[nodiscard]] QWidget* Widget() const { return widget_.get(); }

  [[nodiscard]] const PropertyTable& Properties() const override;
  [[nodiscard]] std::string_view ClassName() const override { return "TWinControl"; }

 protected:
  void SetWidget(std::unique_ptr<QWidget> widget);
  void BoundsChanged(const TRect& old) override;
  void AppearanceChanged() override;
  void CursorChanged() override;
  void HintChanged() override;
  void ParentChanged() override;

 private:
  std::unique_ptr<QWidget> widget_;
  int tabOrder_ = -1;
  bool tabStop_ = true;
};

}  // namespace vcl
