#pragma once
// A caption on the form. It has no native window: the form draws it on its own surface after its
// paint handler has run, and finds it under the mouse for clicks and the pointer shape. It sizes
// itself to its caption; a new caption marks only its rectangle (and its old one, if the size
// changed).

#include <string>

#include "vcl/TControl.h"
#include "vcl/native/host/GraphicItem.h"

namespace vcl {

class TWinControl;

class TLabel : public TControl, private native::GraphicItem {
  VCL_CLASS(TLabel)

 public:
  explicit TLabel(TComponent* Owner);
  ~TLabel() override;

  [[nodiscard]] const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  [[nodiscard]] bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  // The control this label is the caption of, for assistive technology.
  [[nodiscard]] TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* control);

  // A label that shows something on or off (a bit cell): it is on while its caption is this
  // text. Empty for a plain caption.
  [[nodiscard]] const std::string& CheckedCaption() const { return checkedCaption_; }
  void SetCheckedCaption(std::string caption);

  void Loaded() override;

  [[nodiscard]] const PropertyTable& Properties() const override;

 protected:
  void BoundsChanged(const TRect& old) override;
  void ColorChanged() override;
  void FontChanged() override;
  void ParentChanged() override;

 private:
  // native::GraphicItem
  [[nodiscard]] native::ClickTarget& ClickHandler() override { return *this; }
  [[nodiscard]] TRect Bounds() const override { return BoundsRect(); }
  [[nodiscard]] TCursor PointerShape() const override { return Cursor(); }
  void Paint(native::Canvas& canvas) const override;
  [[nodiscard]] native::AccessibleDescription Describe() const override;

  // Sizes the label to its caption; true when its bounds changed (and were marked for repaint).
  bool AdjustSize();
  void Invalidate(const TRect& rect) const;

  std::string caption_;
  bool autoSize_ = true;
  TWinControl* focusControl_ = nullptr;
  std::string checkedCaption_;
};

}  // namespace vcl
