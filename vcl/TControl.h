#pragma once
// A control on a form: its place, colour, font, pointer shape and click event. Graphic controls
// (TLabel) have no native window and are drawn by their form; windowed ones (TWinControl) paint
// themselves.

#include <string>
#include <string_view>

#include "vcl/TColor.h"
#include "vcl/TComponent.h"
#include "vcl/TCursor.h"
#include "vcl/TFont.h"
#include "vcl/TNotifyEvent.h"

namespace vcl {

class TForm;

struct TRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* Owner) : TComponent(Owner) {}

  [[nodiscard]] int Left() const { return bounds_.Left; }
  [[nodiscard]] int Top() const { return bounds_.Top; }
  [[nodiscard]] int Width() const { return bounds_.Width; }
  [[nodiscard]] int Height() const { return bounds_.Height; }
  [[nodiscard]] TRect BoundsRect() const { return bounds_; }
  void SetBounds(TRect bounds);

  // The colour; with ParentColor, the form's.
  [[nodiscard]] TColor Color() const;
  void SetColor(TColor color);
  [[nodiscard]] bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool parentColor);

  // The font; with ParentFont, the form's.
  [[nodiscard]] const TFont& Font() const;
  void SetFont(const TFont& font);
  [[nodiscard]] bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool parentFont);

  // What the control is, in words: read by assistive technology (no tooltip is shown).
  [[nodiscard]] const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint);

  [[nodiscard]] TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);

  [[nodiscard]] const TNotifyEvent& OnClick() const { return onClick_; }
  void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

  [[nodiscard]] TForm* Parent() const { return parent_; }
  void SetParentComponent(TComponent* parent) override;

  // Runs OnClick, guarded: a failure inside is reported and swallowed.
  void Click();

  // Its form has read the whole layout.
  virtual void Loaded() {}

  // Scales place, size and an own font by multiplier/divisor.
  virtual void ChangeScale(int multiplier, int divisor);

  // The form's font or colour changed; controls that follow it must show the change.
  void ParentAppearanceChanged();

  [[nodiscard]] const PropertyTable& Properties() const override;
  [[nodiscard]] std::string_view ClassName() const override { return "TControl"; }

 protected:
  virtual void BoundsChanged(const TRect& old) { (void)old; }
  virtual void AppearanceChanged() {}
  virtual void CursorChanged() {}
  virtual void HintChanged() {}
  virtual void ParentChanged() {}

 private:
  TRect bounds_;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  TFont font_;
  bool parentFont_ = true;
  TCursor cursor_ = TCursor::crDefault;
  std::string hint_;
  TNotifyEvent onClick_;
  TForm* parent_ = nullptr;
};

// Integer scaling rounded to nearest, for layout scaling.
constexpr int MulDiv(int value, int multiplier, int divisor) {
  const long long product = static_cast<long long>(value) * multiplier;
  const long long half = divisor / 2;
  return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

}  // namespace vcl
