#pragma once
// A caption on the form. It has no native window: the form draws it on its own surface after its
// paint handler has run, and hit-tests it for clicks and the pointer shape. It sizes itself to its
// caption; a new caption marks only its rectangle (and its old one, if the size changed).

#include <string>

#include "vcl/TControl.h"

namespace vcl {

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* Owner);

  [[nodiscard]] const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  [[nodiscard]] bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  void Loaded() override;

  [[nodiscard]] const PropertyTable& Properties() const override;
  [[nodiscard]] std::string_view ClassName() const override { return "TLabel"; }

 protected:
  void BoundsChanged(const TRect& old) override;
  void AppearanceChanged() override;
  void ParentChanged() override;

 private:
  void AdjustSize();
  void Invalidate(const TRect& rect) const;

  std::string caption_;
  bool autoSize_ = true;
};

}  // namespace vcl
