/*
 * Keeps the state common to controls and tells subclasses about changes through virtual hooks such
 * as BoundsChanged and AppearanceChanged. Setters store the new state before calling a hook, so a
 * hook reads current values, and they skip it when nothing visible changed. Colour and font can
 * follow the parent form, so those setters compare the effective value before and after. A layout
 * reaches these setters through the table in Properties.
 */
#include "vcl/TControl.h"

#include "vcl/Exception.h"
#include "vcl/LoadContext.h"
#include "vcl/PropertyTable.h"
#include "vcl/TApplication.h"
#include "vcl/TForm.h"

namespace vcl {

// The equality test also ends recursion: a BoundsChanged override may call SetBounds again to
// correct the size, and the chain stops once the bounds no longer change.
void TControl::SetBounds(TRect bounds) {
  if (bounds == bounds_) {
    return;
  }
  const TRect old = bounds_;
  bounds_ = bounds;
  BoundsChanged(old);
}

// Without a parent the control's own colour is used, even when ParentColor is set.
TColor TControl::Color() const {
  return parentColor_ && parent_ != nullptr ? parent_->Color() : color_;
}

// Setting a colour ends following the parent. If the form already shows the same colour, the flag
// still changes but AppearanceChanged is not called.
void TControl::SetColor(TColor color) {
  if (!parentColor_ && color == color_) {
    return;
  }
  const TColor before = Color();
  color_ = color;
  parentColor_ = false;
  if (Color() != before) {
    AppearanceChanged();
  }
}

// Unlike SetParentFont, turning this off copies nothing: the control returns to its own stored
// colour, which may look different.
void TControl::SetParentColor(bool parentColor) {
  if (parentColor_ == parentColor) {
    return;
  }
  const TColor before = Color();
  parentColor_ = parentColor;
  if (Color() != before) {
    AppearanceChanged();
  }
}

const TFont& TControl::Font() const {
  return parentFont_ && parent_ != nullptr ? parent_->Font() : font_;
}

void TControl::SetFont(const TFont& font) {
  // Must be a copy, because Font() returns a reference that may be to font_, overwritten on the
  // next line.
  const TFont before = Font();
  font_ = font;
  parentFont_ = false;
  if (Font() != before) {
    AppearanceChanged();
  }
}

void TControl::SetParentFont(bool parentFont) {
  if (parentFont_ == parentFont) {
    return;
  }
  // Taken before the flag changes, while Font() still gives the followed font. When following is
  // turned off, the copy makes both fonts equal, so no appearance change is reported.
  const TFont before = Font();
  if (!parentFont) {
    font_ = before;  // keeps a copy of what it showed
  }
  parentFont_ = parentFont;
  if (Font() != before) {
    AppearanceChanged();
  }
}

void TControl::SetCursor(TCursor cursor) {
  if (cursor_ != cursor) {
    cursor_ = cursor;
    CursorChanged();
  }
}

// Throws before changing anything if the parent is null or not a form. parent_ is set ahead of
// ParentChanged so that overrides can already use the form, and the control joins the form's list
// last.
void TControl::SetParentComponent(TComponent* parent) {
  auto* form = dynamic_cast<TForm*>(parent);
  if (form == nullptr) {
    throw Exception("a " + std::string(ClassName()) + " can only be placed on a form");
  }
  parent_ = form;
  ParentChanged();
  form->InsertControl(this);
}

void TControl::Click() {
  if (onClick_) {
    Application->Dispatch(onClick_, this);
  }
}

// A followed font is left alone, since it belongs to the form. MulDiv rounds to nearest for either
// sign: scaling by 120/96 turns a height of -11 into -14 (-13.75) and a Left of 10 into 13 (12.5).
void TControl::ChangeScale(int multiplier, int divisor) {
  if (!parentFont_) {
    TFont scaled = font_;
    scaled.Height = MulDiv(font_.Height, multiplier, divisor);
    SetFont(scaled);
  }
  // Read after SetFont, which can itself change the bounds, as in an edit box whose height depends
  // on its font.
  const TRect b = bounds_;
  SetBounds({MulDiv(b.Left, multiplier, divisor), MulDiv(b.Top, multiplier, divisor),
             MulDiv(b.Width, multiplier, divisor), MulDiv(b.Height, multiplier, divisor)});
}

void TControl::SetHint(std::string hint) {
  if (hint != hint_) {
    hint_ = std::move(hint);
    HintChanged();
  }
}

// Called without saying what changed, so following either the font or the colour is enough to
// refresh.
void TControl::ParentAppearanceChanged() {
  if (parentFont_ || parentColor_) {
    AppearanceChanged();
  }
}

// The position setters change one edge and write the whole rectangle back, so the four can come in
// any order. Order does matter for Font and ParentFont, and for Color and ParentColor: Font turns
// following off, and a later ParentFont = true turns it on again. Width and Height refuse negative
// numbers, while Left and Top accept them.
const PropertyTable& TControl::Properties() const {
  constexpr int Limit = 32767;
  static const PropertyTable table(
      &TComponent::Properties(),
      {
          PropertyTable::Property<TControl>("Left",
                                            [](TControl& c, const LayoutValue& v, LoadContext&) {
                                              auto b = c.BoundsRect();
                                              b.Left = v.AsInt(-Limit, Limit);
                                              c.SetBounds(b);
                                            }),
          PropertyTable::Property<TControl>("Top",
                                            [](TControl& c, const LayoutValue& v, LoadContext&) {
                                              auto b = c.BoundsRect();
                                              b.Top = v.AsInt(-Limit, Limit);
                                              c.SetBounds(b);
                                            }),
          PropertyTable::Property<TControl>("Width",
                                            [](TControl& c, const LayoutValue& v, LoadContext&) {
                                              auto b = c.BoundsRect();
                                              b.Width = v.AsInt(0, Limit);
                                              c.SetBounds(b);
                                            }),
          PropertyTable::Property<TControl>("Height",
                                            [](TControl& c, const LayoutValue& v, LoadContext&) {
                                              auto b = c.BoundsRect();
                                              b.Height = v.AsInt(0, Limit);
                                              c.SetBounds(b);
                                            }),
          PropertyTable::Property<TControl>("Color", [](TControl& c, const LayoutValue& v,
                                                        LoadContext&) { c.SetColor(v.AsColor()); }),
          PropertyTable::Property<TControl>("ParentColor",
                                            [](TControl& c, const LayoutValue& v, LoadContext&) {
                                              c.SetParentColor(v.AsBool());
                                            }),
          PropertyTable::Property<TControl>("Font", [](TControl& c, const LayoutValue& v,
                                                       LoadContext&) { c.SetFont(v.AsFont()); }),
          PropertyTable::Property<TControl>(
              "ParentFont",
              [](TControl& c, const LayoutValue& v, LoadContext&) { c.SetParentFont(v.AsBool()); }),
          PropertyTable::Property<TControl>(
              "Cursor",
              [](TControl& c, const LayoutValue& v, LoadContext&) { c.SetCursor(v.AsCursor()); }),
          PropertyTable::Property<TControl>("Hint", [](TControl& c, const LayoutValue& v,
                                                       LoadContext&) { c.SetHint(v.AsString()); }),
          PropertyTable::Property<TControl>(
              "OnClick", [](TControl& c, const LayoutValue& v,
                            LoadContext& context) { c.SetOnClick(context.Handler(v)); }),
      });
  return table;
}

}  // namespace vcl
