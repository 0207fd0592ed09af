#include "vcl/TForm.h"

#include <algorithm>

#include "vcl/Exception.h"
#include "vcl/LayoutError.h"
#include "vcl/LayoutLoader.h"
#include "vcl/PropertyTable.h"
#include "vcl/StandardClasses.h"
#include "vcl/TControl.h"
#include "vcl/TMainMenu.h"
#include "vcl/TWinControl.h"
#include "vcl/native/NativeControl.h"
#include "vcl/native/NativeFont.h"
#include "vcl/native/NativeForm.h"
#include "vcl/native/Platform.h"

namespace vcl {
namespace {

constexpr IntRange ClientExtents{1, 32767};

native::ShowState ToShowState(TWindowState state) {
  switch (state) {
    case TWindowState::wsMinimized:
      return native::ShowState::Minimized;
    case TWindowState::wsMaximized:
      return native::ShowState::Maximized;
    case TWindowState::wsNormal:
      break;
  }
  return native::ShowState::Normal;
}

}  // namespace

TForm::TForm(TComponent* Owner) : TComponent(Owner), window_(native::NativeForm::Create(*this)) {
  // The platform's defaults for a form, before its layout is read.
  fontHandle_ = std::make_unique<native::NativeFont>(font_);
  window_->SetFont(*fontHandle_);
  window_->SetColor(color_);
  window_->SetClientSize({clientWidth_, clientHeight_});
}

TForm::~TForm() {
  // The controls go first, while the native window they live in still exists.
  window_->Hide();
  DestroyComponents();
}

void TForm::Construct() {
  constructing_ = true;
  ReadLayout();
  ApplyScaling();
  ApplyClientSize();
  constructing_ = false;
  TabOrderChanged();  // once, now that every control and its tab order are in
  // What depends on several settings at once (a label's size on its caption and font) is
  // worked out once, now that all of them are read.
  for (int i = 0; i < ComponentCount(); ++i) {
    Components(i)->Loaded();
  }
  if (visibleNoted_) {
    Show();
  }
}

void TForm::ReadLayout() {
  try {
    LoadLayout(*this, LayoutText(), PublishedMembers(), StandardClasses());
  } catch (const ELayoutError& error) {
    throw ELayoutError(error.Line(), error.Column(), error.Problem(), std::string(LayoutName()));
  }
}

void TForm::ApplyScaling() {
  layoutSizes_ = {font_.Height, textHeight_, clientWidth_, clientHeight_};
  density_ = native::ScreenPixelsPerInch();
  ScaleFor(density_);
}

void TForm::ScaleFor(int density) {
  // The window font's height counts pixels at the density the layout was made for: at another,
  // it is as many points.
  TFont font = font_;
  font.Height = pixelsPerInch_ > 0 ? MulDiv(layoutSizes_.fontHeight, density, pixelsPerInch_)
                                   : layoutSizes_.fontHeight;
  const bool fontChanged = font != font_;
  if (fontChanged) {
    font_ = font;
    fontHandle_ = std::make_unique<native::NativeFont>(font_);
  }
  // The layout was drawn up where the window font's line was TextHeight pixels high; where it
  // comes out otherwise, everything scales by the ratio.
  const int lineHeight = fontHandle_->LineHeight();
  if (lineHeight != textHeight_ && layoutSizes_.textHeight > 0) {
    const int multiplier = lineHeight;
    const int divisor = layoutSizes_.textHeight;
    for (TControl* control : controls_) {
      control->ScaleFromLayout(multiplier, divisor);
    }
    clientWidth_ = MulDiv(layoutSizes_.clientWidth, multiplier, divisor);
    clientHeight_ = MulDiv(layoutSizes_.clientHeight, multiplier, divisor);
    textHeight_ = lineHeight;
  }
  // Told last, so that what the font measures (a label's size) is measured where it now stands.
  if (fontChanged) {
    window_->SetFont(*fontHandle_);
    for (TControl* control : controls_) {
      control->ParentFontChanged();
    }
  }
}

void TForm::DensityChanged(int pixelsPerInch) {
  if (pixelsPerInch <= 0 || pixelsPerInch == density_) {
    return;
  }
  density_ = pixelsPerInch;
  ScaleFor(density_);
  ApplyClientSize();
}

void TForm::ApplyClientSize() {
  window_->SetClientSize({clientWidth_, clientHeight_});
}

std::string TForm::Caption() const {
  return window_->Caption();
}

void TForm::SetCaption(const std::string& caption) {
  window_->SetCaption(caption);
}

void TForm::SetClientWidth(int width) {
  clientWidth_ = width;
  if (!constructing_) {
    ApplyClientSize();
  }
}

void TForm::SetClientHeight(int height) {
  clientHeight_ = height;
  if (!constructing_) {
    ApplyClientSize();
  }
}

void TForm::SetColor(TColor color) {
  if (color == color_) {
    return;
  }
  color_ = color;
  window_->SetColor(color_);
  for (TControl* control : controls_) {
    control->ParentColorChanged();
  }
}

void TForm::SetFont(const TFont& font) {
  if (font == font_) {
    return;
  }
  font_ = font;
  fontHandle_ = std::make_unique<native::NativeFont>(font_);
  window_->SetFont(*fontHandle_);
  for (TControl* control : controls_) {
    control->ParentFontChanged();
  }
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
  window_->SetFixedBorder(style == TFormBorderStyle::bsSingle ||
                          style == TFormBorderStyle::bsDialog);
}

void TForm::SetMenu(TMainMenu* menu) {
  menu_ = menu;
  window_->SetMenu(menu != nullptr ? &menu->Handle() : nullptr);
}

TWindowState TForm::WindowState() const {
  switch (window_->State()) {
    case native::ShowState::Minimized:
      return TWindowState::wsMinimized;
    case native::ShowState::Maximized:
      return TWindowState::wsMaximized;
    case native::ShowState::Normal:
      break;
  }
  return TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
  initialState_ = state;
  if (window_->Visible()) {
    window_->SetState(ToShowState(state));
  }
  // otherwise applied when shown
}

bool TForm::Visible() const {
  return constructing_ ? visibleNoted_ : window_->Visible();
}

void TForm::SetVisible(bool visible) {
  if (constructing_) {
    visibleNoted_ = visible;  // never shown half-built
    return;
  }
  if (visible) {
    Show();
  } else {
    window_->Hide();
  }
}

void TForm::Show() {
  const bool centre =
      position_ == TPosition::poDesktopCenter || position_ == TPosition::poScreenCenter;
  window_->Show(ToShowState(initialState_), centre);
  if (centre) {
    position_ = TPosition::poDesigned;  // once; afterwards the window stays where it is put
  }
}

void TForm::Close() {
  window_->Close();
}

void TForm::CloseRequested() {
  // No close query or close handler is bound: the request always succeeds. The main window does
  // not hide; it ends the program once the loop takes the quit request.
  if (closeEndsProgram_) {
    closeEndsProgram_();
  } else {
    window_->Hide();
  }
}

void TForm::InsertChild(TComponent& child) {
  if (auto* control = dynamic_cast<TControl*>(&child)) {
    controls_.push_back(control);
    control->SetParent(this);
  } else if (dynamic_cast<TMainMenu*>(&child) == nullptr) {
    TComponent::InsertChild(child);  // refuses
  }
}

void TForm::TabOrderChanged() {
  if (constructing_) {
    return;  // the order is set once the whole layout is read
  }
  const std::vector<TWinControl*> stops = TabStops();
  for (std::size_t i = 1; i < stops.size(); ++i) {
    native::SetTabOrder(stops[i - 1]->Handle(), stops[i]->Handle());
  }
}

std::vector<TWinControl*> TForm::TabStops() const {
  std::vector<TWinControl*> stops;
  for (TControl* control : controls_) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (windowed != nullptr && windowed->CanFocus()) {
      stops.push_back(windowed);
    }
  }
  std::stable_sort(stops.begin(), stops.end(),
                   [](const auto* a, const auto* b) { return a->TabOrder() < b->TabOrder(); });
  return stops;
}

void TForm::Paint() {
  if (onPaint_) {
    onPaint_(this);
  }
}

void TForm::Activated() {
  if (!window_->HasFocusedControl()) {
    if (const std::vector<TWinControl*> stops = TabStops(); !stops.empty()) {
      stops.front()->Handle().SetFocus(native::FocusReason::WindowActivation);
    }
  }
}

const PropertyTable& TForm::Properties() const {
  static const PropertyTable table(
      &TComponent::Properties(),
      {
          Property("Caption", &TForm::Caption, &TForm::SetCaption),
          Property("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth, ClientExtents),
          Property("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight, ClientExtents),
          Property("Color", &TForm::Color, &TForm::SetColor),
          Property("Font", &TForm::Font, &TForm::SetFont),
          Property("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle),
          Property("Position", &TForm::Position, &TForm::SetPosition),
          // The menu is created after the form's own settings: attached once all exist.
          Property("Menu", &TForm::Menu, &TForm::SetMenu),
          Property("Visible", &TForm::Visible, &TForm::SetVisible),
          Property("OnPaint", &TForm::OnPaint, &TForm::SetOnPaint),
          Property("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch,
                   IntRange{1, 10000}),
          Property("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight, IntRange{1, 1000}),
      });
  return table;
}

}  // namespace vcl
