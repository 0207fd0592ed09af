#include "vcl/TLabel.h"

#include "vcl/PropertyTable.h"
#include "vcl/TControlParent.h"
#include "vcl/TWinControl.h"
#include "vcl/native/Canvas.h"
#include "vcl/native/NativeFont.h"
#include "vcl/native/NativeForm.h"

namespace vcl {

TLabel::TLabel(TComponent* Owner) : TControl(Owner) {
  SetParentColor(true);
}

TLabel::~TLabel() {
  if (Parent() != nullptr) {
    Parent()->Handle().RemoveGraphic(*this);
  }
}

void TLabel::SetCaption(std::string caption) {
  if (caption == caption_) {
    return;
  }
  caption_ = std::move(caption);
  if (!AdjustSize()) {
    Invalidate(BoundsRect());
  }
  if (Parent() != nullptr) {
    Parent()->Handle().GraphicChanged(*this);
  }
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustSize();
}

void TLabel::BoundsChanged(const TRect& old) {
  Invalidate(old);
  Invalidate(BoundsRect());
}

void TLabel::ColorChanged() {
  Invalidate(BoundsRect());
}

void TLabel::FontChanged() {
  if (!AdjustSize()) {
    Invalidate(BoundsRect());
  }
}

void TLabel::ParentChanged() {
  Parent()->Handle().AddGraphic(*this);
  AdjustSize();
}

void TLabel::Loaded() {
  AdjustSize();
}

bool TLabel::AdjustSize() {
  // While the layout is read, caption and font arrive one by one: measure once, when loaded.
  if (!autoSize_ || Parent() == nullptr || Parent()->Loading()) {
    return false;
  }
  const TSize extent = FontHandle().TextExtent(caption_);
  const TRect before = BoundsRect();
  SetBounds({Left(), Top(), extent.Width, extent.Height});
  return BoundsRect() != before;
}

void TLabel::Invalidate(const TRect& rect) const {
  if (Parent() != nullptr) {
    Parent()->Handle().InvalidateRect(rect);
  }
}

void TLabel::Paint(native::Canvas& canvas) const {
  canvas.FillRect(BoundsRect(), Color());
  canvas.TextOut(BoundsRect(), caption_, FontHandle(), Font().Color);
}

void TLabel::SetFocusControl(TWinControl* control) {
  focusControl_ = control;
}

void TLabel::SetCheckedCaption(std::string caption) {
  checkedCaption_ = std::move(caption);
}

native::AccessibleDescription TLabel::Describe() const {
  // The hint says what the label is, the caption what it shows. A cell that is on or off keeps
  // its name, and its state carries the value: screen readers keep a name they have read, and
  // read the state afresh.
  const bool toggle = !checkedCaption_.empty();
  return {.Name = Hint().empty() ? caption_ : (toggle ? Hint() : Hint() + ": " + caption_),
          .Description = Hint(),
          .Value = caption_,
          .Toggle = toggle,
          .Checked = toggle && caption_ == checkedCaption_,
          .LabelFor = focusControl_ != nullptr ? &focusControl_->Handle() : nullptr};
}

const PropertyTable& TLabel::Properties() const {
  static const PropertyTable table(
      &TControl::Properties(),
      {
          Property("Caption", &TLabel::Caption, &TLabel::SetCaption),
          Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize),
          Property("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl),
          Property("CheckedCaption", &TLabel::CheckedCaption, &TLabel::SetCheckedCaption),
      });
  return table;
}

}  // namespace vcl
