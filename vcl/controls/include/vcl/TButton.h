#pragma once
// A push button. Neither default nor cancel: Space and Enter press it only while it has the focus.

#include <string>

#include "vcl/TWinControl.h"

namespace vcl {

class TButton : public TWinControl {
  VCL_CLASS(TButton)

 public:
  explicit TButton(TComponent* Owner);

  [[nodiscard]] std::string Caption() const;
  void SetCaption(const std::string& caption);

  [[nodiscard]] const PropertyTable& Properties() const override;
};

}  // namespace vcl
