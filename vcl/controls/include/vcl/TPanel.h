#pragma once
// A flat area with a one-pixel raised bevel, filled with its colour, its caption centred and cut
// off at its edges. It reacts to clicks but never takes the keyboard focus.

#include <string>

#include "vcl/TWinControl.h"

namespace vcl {

class TPanel : public TWinControl {
  VCL_CLASS(TPanel)

 public:
  explicit TPanel(TComponent* Owner);

  [[nodiscard]] const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  [[nodiscard]] bool CanFocus() const override { return false; }

  // A panel that shows something on or off (a segment): it is on while its colour is this one.
  // clNone for a plain panel.
  [[nodiscard]] TColor CheckedColor() const { return checkedColor_; }
  void SetCheckedColor(TColor color);

  [[nodiscard]] const PropertyTable& Properties() const override;

 protected:
  void ColorChanged() override;

 private:
  void ToggleStateChanged();

  std::string caption_;
  TColor checkedColor_ = clNone;
};

}  // namespace vcl
