/*
 * Keeps a control's settings and reports changes to subclasses through virtual hooks. Colour and
 * font are resolved on each read: from the parent while the control follows it and has one,
 * otherwise from the control's own field. Setters store the new value before they call the hook,
 * so an override already reads the new state.
 */
#include "vcl/TControl.h"

#include "vcl/PropertyTable.h"
#include "vcl/TControlParent.h"
#include "vcl/native/NativeFont.h"

namespace vcl {
namespace {

// Handed to the property table only; SetBounds itself checks no range.
constexpr IntRange Coordinates{-32767, 32767};
constexpr IntRange Extents{0, 32767};

}  // namespace

TControl::TControl(TComponent* Owner) : TComponent(Owner) {}

TControl::~TControl() = default;

void TControl::SetBounds(TRect bounds) {
  if (bounds == bounds_) {
    return;
  }
  const TRect old = bounds_;
  bounds_ = bounds;
  BoundsChanged(old);
}

TColor TControl::Color() const {
  return parentColor_ && parent_ != nullptr ? parent_->Color() : color_;
}

void TControl::SetColor(TColor color) {
  // A control that follows its parent goes on even if the colour equals color_, since setting a
  // colour must also end the following.
  if (!parentColor_ && color == color_) {
    return;
  }
  const TColor before = Color();
  color_ = color;
  parentColor_ = false;
  // Compares the colour as seen: a control following a clBtnFace form and then given clBtnFace
  // stops following, but ColorChanged is not called.
  if (Color() != before) {
    ColorChanged();
  }
}

void TControl::SetParentColor(bool parentColor) {
  if (parentColor_ == parentColor) {
    return;
  }
  const TColor before = Color();
  parentColor_ = parentColor;
  if (Color() != before) {
    ColorChanged();
  }
}

const TFont& TControl::Font() const {
  return parentFont_ && parent_ != nullptr ? parent_->Font() : font_;
}

void TControl::SetFont(const TFont& font) {
  const TFont before = Font();
  const bool wasParents = parentFont_;
  font_ = font;
  parentFont_ = false;
  // Leaving the parent's font counts as a change even when both fonts are equal, because
  // FontHandle switches from the parent's handle to the control's own.
  if (wasParents || font_ != before) {
    OwnFontChanged();
  }
}

void TControl::SetParentFont(bool parentFont) {
  if (parentFont_ == parentFont) {
    return;
  }
  if (!parentFont) {
    // Must come before the flag changes, while Font() still answers with the parent's font.
    font_ = Font();  // keeps a copy of what it showed
  }
  parentFont_ = parentFont;
  OwnFontChanged();
}

void TControl::OwnFontChanged() {
  fontHandle_.reset();
  FontChanged();
}

const native::NativeFont& TControl::FontHandle() const {
  if (parentFont_ && parent_ != nullptr) {
    return parent_->FontHandle();
  }
  if (!fontHandle_) {
    fontHandle_ = std::make_unique<native::NativeFont>(font_);
  }
  return *fontHandle_;
}

void TControl::SetCursor(TCursor cursor) {
  if (cursor_ != cursor) {
    cursor_ = cursor;
    CursorChanged();
  }
}

void TControl::SetHint(std::string hint) {
  if (hint != hint_) {
    hint_ = std::move(hint);
    HintChanged();
  }
}

void TControl::SetParent(TControlParent* parent) {
  parent_ = parent;
  ParentChanged();
}

void TControl::Click() {
  if (onClick_) {
    onClick_(this);
  }
}

// With Left 26 in the layout, 16/13 gives 32 and a later 13/13 gives 26 again, since both start
// from the kept 26. Bounds set in between are overwritten.
void TControl::ScaleFromLayout(int multiplier, int divisor) {
  if (!layoutPlace_) {
    layoutPlace_ = LayoutPlace{bounds_, font_.Height};
  }
  // The place first: a font that changes after it measures again what depends on both.
  const TRect b = layoutPlace_->bounds;
  SetBounds({MulDiv(b.Left, multiplier, divisor), MulDiv(b.Top, multiplier, divisor),
             MulDiv(b.Width, multiplier, divisor), MulDiv(b.Height, multiplier, divisor)});
  // SetFont clears parentFont_, so scaling a following control here would cut it off from the
  // form's font.
  if (!parentFont_) {
    TFont scaled = font_;
    scaled.Height = MulDiv(layoutPlace_->fontHeight, multiplier, divisor);
    SetFont(scaled);
  }
}

void TControl::ParentColorChanged() {
  if (parentColor_) {
    ColorChanged();
  }
}

// Calls FontChanged directly and keeps fontHandle_, which is made from font_ and so does not
// depend on the parent's font.
void TControl::ParentFontChanged() {
  if (parentFont_) {
    FontChanged();
  }
}

const PropertyTable& TControl::Properties() const {
  static const PropertyTable table(
      &TComponent::Properties(),
      {
          Property("Left", &TControl::Left, &TControl::SetLeft, Coordinates),
          Property("Top", &TControl::Top, &TControl::SetTop, Coordinates),
          Property("Width", &TControl::Width, &TControl::SetWidth, Extents),
          Property("Height", &TControl::Height, &TControl::SetHeight, Extents),
          Property("Color", &TControl::Color, &TControl::SetColor),
          Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor),
          Property("Font", &TControl::Font, &TControl::SetFont),
          Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont),
          Property("Cursor", &TControl::Cursor, &TControl::SetCursor),
          Property("Hint", &TControl::Hint, &TControl::SetHint),
          Property("OnClick", &TControl::OnClick, &TControl::SetOnClick),
      });
  return table;
}

}  // namespace vcl
