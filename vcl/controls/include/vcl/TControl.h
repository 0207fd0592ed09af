#pragma once
// A control on a form: its place, colour, font, pointer shape and click event. Graphic controls
// (TLabel) have no native window and are drawn by their form; windowed ones (TWinControl) paint
// themselves.

#include <memory>
#include <optional>
#include <string>

#include "vcl/TColor.h"
#include "vcl/TComponent.h"
#include "vcl/TCursor.h"
#include "vcl/TFont.h"
#include "vcl/TNotifyEvent.h"
#include "vcl/TRect.h"
#include "vcl/native/host/ClickTarget.h"

namespace vcl {

namespace native {
class NativeFont;
}

class TControlParent;

class TControl : public TComponent, protected native::ClickTarget {
  VCL_CLASS(TControl)

 public:
  explicit TControl(TComponent* Owner);
  ~TControl() override;

  [[nodiscard]] int Left() const { return bounds_.Left; }
  [[nodiscard]] int Top() const { return bounds_.Top; }
  [[nodiscard]] int Width() const { return bounds_.Width; }
  [[nodiscard]] int Height() const { return bounds_.Height; }
  void SetLeft(int left) { SetBounds({left, Top(), Width(), Height()}); }
  void SetTop(int top) { SetBounds({Left(), top, Width(), Height()}); }
  void SetWidth(int width) { SetBounds({Left(), Top(), width, Height()}); }
  void SetHeight(int height) { SetBounds({Left(), Top(), Width(), height}); }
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

  [[nodiscard]] TControlParent* Parent() const { return parent_; }
  void SetParent(TControlParent* parent);

  // Runs OnClick, if bound. A failure inside goes to the caller; input reaches it guarded.
  void Click();

  // Places and sizes it, and an own font, at multiplier/divisor of what the layout gave it. Each
  // scaling starts from the layout's, so that going back and forth leaves no rounding behind.
  void ScaleFromLayout(int multiplier, int divisor);

  // The form's colour or font changed; a control that follows it shows the change.
  void ParentColorChanged();
  void ParentFontChanged();

  [[nodiscard]] const PropertyTable& Properties() const override;

 protected:
  // The font, made ready for drawing and measuring, kept until the font changes.
  [[nodiscard]] const native::NativeFont& FontHandle() const;

  virtual void BoundsChanged(const TRect& old) { (void)old; }
  virtual void ColorChanged() {}
  virtual void FontChanged() {}
  virtual void CursorChanged() {}
  virtual void HintChanged() {}
  virtual void ParentChanged() {}

  // native::ClickTarget
  [[nodiscard]] bool Clickable() const override { return static_cast<bool>(onClick_); }
  void Clicked() override { Click(); }

 private:
  void OwnFontChanged();

  // What the layout gave it, kept at its first scaling.
  struct LayoutPlace {
    TRect bounds;
    int fontHeight = 0;
  };

  TRect bounds_;
  std::optional<LayoutPlace> layoutPlace_;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  TFont font_;
  bool parentFont_ = true;
  mutable std::unique_ptr<native::NativeFont> fontHandle_;  // of font_, made when first needed
  TCursor cursor_ = TCursor::crDefault;
  std::string hint_;
  TNotifyEvent onClick_;
  TControlParent* parent_ = nullptr;
};

}  // namespace vcl
