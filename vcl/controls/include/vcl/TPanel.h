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

  [[nodiscard]] const PropertyTable& Properties() const override;

 private:
  std::string caption_;
};

}  // namespace vcl
