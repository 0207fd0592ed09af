#pragma once
// A push button. Neither default nor cancel: Space and Enter press it only while it has the focus.

#include <string>

#include "vcl/TWinControl.h"

namespace vcl {

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* Owner);

  [[nodiscard]] std::string Caption() const;
  void SetCaption(const std::string& caption);

  [[nodiscard]] const PropertyTable& Properties() const override;
  [[nodiscard]] std::string_view ClassName() const override { return "TButton"; }

 protected:
  void AppearanceChanged() override;
};

}  // namespace vcl
