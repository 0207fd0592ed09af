/*
 * Keeps a label's rectangle fitted to its caption and tells the form which parts of its surface to
 * repaint. Changes of caption, font or parent lead to AdjustSize, which measures the text and sets
 * new bounds; BoundsChanged then marks the old and the new place. While the layout loads,
 * measuring waits for Loaded.
 */
#include "vcl/TLabel.h"

#include "vcl/PropertyTable.h"
#include "vcl/TForm.h"
#include "vcl/native/Accessibility.h"
#include "vcl/native/QtConvert.h"

namespace vcl {

TLabel::TLabel(TComponent* Owner) : TControl(Owner) {
  SetParentColor(true);
}

void TLabel::SetCaption(std::string caption) {
  if (caption == caption_) {
    return;
  }
  caption_ = std::move(caption);
  AdjustSize();
  // Needed even though a resize marks its own rectangles: a new caption of the same size still has
  // to be redrawn.
  Invalidate(BoundsRect());
  native::LabelCaptionChanged(*this);
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustSize();
}

void TLabel::BoundsChanged(const TRect& old) {
  Invalidate(old);
  Invalidate(BoundsRect());
}

void TLabel::AppearanceChanged() {
  AdjustSize();
  Invalidate(BoundsRect());
}

void TLabel::ParentChanged() {
  AdjustSize();
}

void TLabel::Loaded() {
  AdjustSize();
}

void TLabel::AdjustSize() {
  // While the layout is read, caption and font arrive one by one: measure once, when loaded.
  if (!autoSize_ || Parent() == nullptr || Parent()->Loading()) {
    return;
  }
  const auto extent = native::TextExtent(Font(), caption_);
  // The top left corner stays put, so the label grows or shrinks to the right and downwards.
  SetBounds({Left(), Top(), extent.Width, extent.Height});
}

void TLabel::Invalidate(const TRect& rect) const {
  if (Parent() != nullptr) {
    Parent()->InvalidateRect(rect);
  }
}

const PropertyTable& TLabel::Properties() const {
  static const PropertyTable table(
      &TControl::Properties(), {
                                   PropertyTable::Property<TLabel>(
                                       "Caption", [](TLabel& c, const LayoutValue& v,
                                                     LoadContext&) { c.SetCaption(v.AsString()); }),
                                   PropertyTable::Property<TLabel>(
                                       "AutoSize", [](TLabel& c, const LayoutValue& v,
                                                      LoadContext&) { c.SetAutoSize(v.AsBool()); }),
                               });
  return table;
}

}  // namespace vcl
