#pragma once
// A single-line text box. Read-only here: it takes the focus, shows a caret and lets the user
// select and copy, but no key, paste or drop changes it. Its height follows its font.

#include <string>

#include "vcl/TWinControl.h"

namespace vcl {

class TEdit : public TWinControl {
  VCL_CLASS(TEdit)

 public:
  explicit TEdit(TComponent* Owner);

  [[nodiscard]] std::string Text() const;
  // Writing the text it already has does nothing: no change notice, no repaint.
  void SetText(const std::string& text);

  [[nodiscard]] bool ReadOnly() const;
  void SetReadOnly(bool readOnly);

  [[nodiscard]] const PropertyTable& Properties() const override;

 protected:
  void BoundsChanged(const TRect& old) override;
  void FontChanged() override;

 private:
  void AdjustHeight();
};

}  // namespace vcl
