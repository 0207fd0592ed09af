/*
 * Builds a top-level window from a stored layout and keeps the form's settings, its native window
 * and its list of controls in step. Construct drives the build: while constructing_ is set, the
 * size and visibility setters only record their values, which are then scaled, applied and acted
 * on in that order. Afterwards the same setters reach the native window at once. Changes of colour
 * and font are passed on to the controls, and the order of the tab stops is worked out afresh from
 * the control list. Paints, activation and close requests come back in through PaintClient,
 * Activated and CloseRequested.
 */
#include "vcl/TForm.h"

#include <QApplication>
#include <QMenuBar>
#include <QWindow>
#include <algorithm>

#include "vcl/Exception.h"
#include "vcl/LayoutError.h"
#include "vcl/LayoutLoader.h"
#include "vcl/LoadContext.h"
#include "vcl/PropertyTable.h"
#include "vcl/TApplication.h"
#include "vcl/TMainMenu.h"
#include "vcl/TWinControl.h"
#include "vcl/native/FormWindow.h"
#include "vcl/native/QtConvert.h"
#include "vcl/native/StartMinimized.h"

namespace vcl {

TForm::TForm(TComponent* Owner)
    : TComponent(Owner), window_(std::make_unique<native::FormWindow>(*this)) {
  // The platform's defaults for a form, before its layout is read.
  window_->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  window_->setFont(native::ToQFont(font_));
  window_->SetClientSize({clientWidth_, clientHeight_});
}

TForm::~TForm() {
  // The controls go first, while the native window they live in still exists.
  if (window_) {
    // Hidden first, so that the controls are not seen vanishing one by one.
    window_->hide();
  }
  // A TWinControl owns its widget, yet that widget is also a Qt child of the client widget. Were
  // the window deleted first, Qt would delete the widget and the control would delete it again.
  // Since window_ goes as soon as this body ends, before a base destructor runs, the call has to
  // stand here.
  DestroyComponents();
}

void TForm::Construct() {
  constructing_ = true;
  ReadLayout();
  // Needs the font, the TextHeight and the sizes from the layout, so it follows the reading; the
  // native window is resized only after it, once, to the scaled size.
  ApplyScaling();
  ApplyClientSize();
  // Must be cleared before the loop below: TLabel::AdjustSize returns early while Loading() is
  // true, so the labels would otherwise stay unmeasured.
  constructing_ = false;
  // What depends on several settings at once (a label's size on its caption and font) is
  // worked out once, now that all of them are read.
  for (TControl* control : controls_) {
    control->Loaded();
  }
  // The layout's Visible was only noted by SetVisible; it is acted on last, when sizes and labels
  // are final.
  if (visibleNoted_) {
    Show();
  }
}

void TForm::ReadLayout() {
  try {
    LoadLayout(*this, LayoutText(), PublishedMembers());
  } catch (const ELayoutError& error) {
    // Thrown again with the layout's name added; line, column and problem are carried over
    // unchanged.
    throw ELayoutError(error.Line(), error.Column(), error.Problem(), std::string(LayoutName()));
  }
}

void TForm::ApplyScaling() {
  // The layout was drawn up where the window font's line was TextHeight pixels high; where it
  // comes out otherwise, everything scales by the ratio.
  const int lineHeight = native::LineHeight(font_);
  // Nothing to do when the heights agree; a height of zero or less cannot serve as a divisor.
  if (lineHeight == textHeight_ || textHeight_ <= 0) {
    return;
  }
  const int multiplier = lineHeight;
  const int divisor = textHeight_;
  // With a TextHeight of 16 and a line that measures 20 here, the ratio is 20/16: a client area of
  // 320 by 240 becomes 400 by 300, and the controls are scaled by the same two numbers.
  for (TControl* control : controls_) {
    control->ChangeScale(multiplier, divisor);
  }
  clientWidth_ = MulDiv(clientWidth_, multiplier, divisor);
  clientHeight_ = MulDiv(clientHeight_, multiplier, divisor);
  // Records the height the sizes now stand for, so a second call with the same font would change
  // nothing.
  textHeight_ = lineHeight;
}

void TForm::ApplyClientSize() {
  window_->SetClientSize({clientWidth_, clientHeight_});
}

std::string TForm::Caption() const {
  return native::ToStdString(window_->windowTitle());
}

void TForm::SetCaption(const std::string& caption) {
  window_->setWindowTitle(native::ToQString(caption));
}

void TForm::SetClientWidth(int width) {
  clientWidth_ = width;
  // During construction the width is only stored: it still has to be scaled, and Construct applies
  // it together with the height.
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
  window_->Client()->update();
  // The controls are told as well, since a control may take its colour from the form.
  for (TControl* control : controls_) {
    control->ParentAppearanceChanged();
  }
}

// Sets the font that ApplyScaling measures, but does not scale by itself: only Construct does
// that, so a font set later leaves the client size as it is.
void TForm::SetFont(const TFont& font) {
  if (font == font_) {
    return;
  }
  font_ = font;
  window_->setFont(native::ToQFont(font_));
  for (TControl* control : controls_) {
    control->ParentAppearanceChanged();
  }
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
  window_->SetFixedBorder(style == TFormBorderStyle::bsSingle ||
                          style == TFormBorderStyle::bsDialog);
}

void TForm::SetMenu(TMainMenu* menu) {
  // Only a pointer is kept; the menu component goes on owning its bar.
  menu_ = menu;
  window_->SetMenuBar(menu != nullptr ? menu->Bar() : nullptr);
}

TWindowState TForm::WindowState() const {
  const Qt::WindowStates state = window_->windowState();
  // Qt's window state is a set of flags, and a minimised window can carry the maximised flag too,
  // so minimised is tested first.
  if (state.testFlag(Qt::WindowMinimized)) {
    return TWindowState::wsMinimized;
  }
  return state.testFlag(Qt::WindowMaximized) ? TWindowState::wsMaximized : TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
  // Remembered even for a visible window, because Show uses it again after a hide. For a hidden
  // window WindowState still reports the native state, not this one.
  initialState_ = state;
  if (!window_->isVisible()) {
    return;  // applied when shown
  }
  switch (state) {
    case TWindowState::wsNormal:
      window_->showNormal();
      break;
    case TWindowState::wsMinimized:
      window_->showMinimized();
      break;
    case TWindowState::wsMaximized:
      window_->showMaximized();
      break;
  }
}

bool TForm::Visible() const {
  return window_->isVisible();
}

void TForm::SetVisible(bool visible) {
  if (constructing_) {
    visibleNoted_ = visible;  // never shown half-built
    return;
  }
  if (visible) {
    Show();
  } else {
    window_->hide();
  }
}

void TForm::Show() {
  // A window already on screen is only brought to the front; its position and state are left
  // alone.
  if (window_->isVisible()) {
    window_->raise();
    window_->activateWindow();
    return;
  }
  if (position_ == TPosition::poDesktopCenter || position_ == TPosition::poScreenCenter) {
    // A window that opens maximised or minimised is not moved once framed: the window manager
    // would take the move as leaving that state. Its normal place then leaves the frame out.
    window_->CenterOnDesktop(initialState_ == TWindowState::wsNormal);
    position_ = TPosition::poDesigned;  // once; afterwards the window stays where it is put
  }
  switch (initialState_) {
    case TWindowState::wsNormal:
      window_->show();
      window_->activateWindow();
      break;
    case TWindowState::wsMaximized:
      window_->showMaximized();
      break;
    case TWindowState::wsMinimized:
      native::ShowMinimizedWithoutActivation(*window_);
      break;
  }
}

void TForm::Close() {
  window_->close();
}

void TForm::CloseRequested() {
  // No close query or close handler is bound: the request always succeeds. The main window does
  // not hide; it ends the program once the loop takes the quit request.
  if (Application != nullptr && Application->MainForm() == this) {
    Application->Terminate();
  } else {
    // Hidden, not destroyed: the form keeps its controls and settings, and Show can bring it back.
    window_->hide();
  }
}

// Only requests a repaint: Qt gathers such requests into a later paint, so a label can mark its
// old and new place one after the other. A rectangle without area is ignored.
void TForm::InvalidateRect(const TRect& rect) const {
  if (rect.Width > 0 && rect.Height > 0) {
    window_->Client()->update(native::ToQRect(rect));
  }
}

QWidget* TForm::Window() const {
  return window_.get();
}

QWidget* TForm::ClientWidget() const {
  return window_->Client();
}

void TForm::InsertControl(TControl* control) {
  controls_.push_back(control);
  // Only controls with a native widget can be tab stops, so a label leaves the tab order
  // untouched.
  if (dynamic_cast<TWinControl*>(control) != nullptr) {
    TabOrderChanged();
  }
}

void TForm::TabOrderChanged() {
  std::vector<TWinControl*> stops;
  for (TControl* control : controls_) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (windowed != nullptr && windowed->CanFocus()) {
      stops.push_back(windowed);
    }
  }
  // The sort is stable, so controls with equal TabOrder, such as the default -1, keep the order in
  // which they were inserted. Orders 2, -1, -1 give the second control, then the third, then the
  // first.
  std::stable_sort(stops.begin(), stops.end(),
                   [](const auto* a, const auto* b) { return a->TabOrder() < b->TabOrder(); });
  // Qt links widgets in pairs, so the chain is built from front to back: first to second, then
  // second to third. With fewer than two stops there is nothing to link.
  for (std::size_t i = 1; i < stops.size(); ++i) {
    QWidget::setTabOrder(stops[i - 1]->Widget(), stops[i]->Widget());
  }
}

TWinControl* TForm::FirstTabStop() const {
  TWinControl* first = nullptr;
  for (TControl* control : controls_) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    // The strict comparison keeps the earliest inserted control among equals, which agrees with
    // the stable sort in TabOrderChanged. Without a tab stop the result is null.
    if (windowed != nullptr && windowed->CanFocus() &&
        (first == nullptr || windowed->TabOrder() < first->TabOrder())) {
      first = windowed;
    }
  }
  return first;
}

void TForm::PaintClient() {
  // Counted whether or not a handler is bound.
  ++paintCount_;
  if (onPaint_ && Application != nullptr) {
    Application->Dispatch(onPaint_, this);
  }
}

void TForm::Activated() {
  // Qt remembers the focus widget of an inactive window, so switching back to the form keeps the
  // user's place; the first tab stop is used only when none has been set.
  if (window_->focusWidget() == nullptr) {
    if (TWinControl* first = FirstTabStop()) {
      first->Widget()->setFocus(Qt::ActiveWindowFocusReason);
    }
  }
}

const PropertyTable& TForm::Properties() const {
  using P = PropertyTable;
  constexpr int Limit = 32767;
  // Built on the first call and shared by all forms after that; it extends TComponent's table. The
  // setters run while the layout is read, so they have to cope with settings arriving one at a
  // time.
  static const PropertyTable table(
      &TComponent::Properties(),
      {
          P::Property<TForm>("Caption", [](TForm& f, const LayoutValue& v,
                                           LoadContext&) { f.SetCaption(v.AsString()); }),
          P::Property<TForm>("ClientWidth",
                             [](TForm& f, const LayoutValue& v, LoadContext&) {
                               f.SetClientWidth(v.AsInt(1, Limit));
                             }),
          P::Property<TForm>("ClientHeight",
                             [](TForm& f, const LayoutValue& v, LoadContext&) {
                               f.SetClientHeight(v.AsInt(1, Limit));
                             }),
          P::Property<TForm>("Color", [](TForm& f, const LayoutValue& v,
                                         LoadContext&) { f.SetColor(v.AsColor()); }),
          P::Property<TForm>(
              "Font", [](TForm& f, const LayoutValue& v, LoadContext&) { f.SetFont(v.AsFont()); }),
          P::Property<TForm>("BorderStyle",
                             [](TForm& f, const LayoutValue& v, LoadContext&) {
                               f.SetBorderStyle(v.AsEnum<TFormBorderStyle>(
                                   {{"bsNone", TFormBorderStyle::bsNone},
                                    {"bsSingle", TFormBorderStyle::bsSingle},
                                    {"bsSizeable", TFormBorderStyle::bsSizeable},
                                    {"bsDialog", TFormBorderStyle::bsDialog}}));
                             }),
          P::Property<TForm>("Position",
                             [](TForm& f, const LayoutValue& v, LoadContext&) {
                               f.SetPosition(v.AsEnum<TPosition>(
                                   {{"poDesigned", TPosition::poDesigned},
                                    {"poDesktopCenter", TPosition::poDesktopCenter},
                                    {"poScreenCenter", TPosition::poScreenCenter}}));
                             }),
          P::Property<TForm>("Menu",
                             [](TForm& f, const LayoutValue& v, LoadContext& context) {
                               // The menu is created after the form's own settings: attach it once
                               // all exist.
                               context.Fixup([&f, &v, &context] {
                                 // Runs later, and holds the form, the value and the context by
                                 // reference, so all three must still exist by then. A name that
                                 // belongs to another kind of component is reported against the
                                 // layout value.
                                 auto* menu = dynamic_cast<TMainMenu*>(&context.Component(v));
                                 if (menu == nullptr) {
                                   v.Fail("\"" + v.text + "\" is not a TMainMenu");
                                 }
                                 f.SetMenu(menu);
                               });
                             }),
          P::Property<TForm>("Visible", [](TForm& f, const LayoutValue& v,
                                           LoadContext&) { f.SetVisible(v.AsBool()); }),
          P::Property<TForm>("OnPaint",
                             [](TForm& f, const LayoutValue& v, LoadContext& context) {
                               f.SetOnPaint(context.Handler(v));
                             }),
          P::Property<TForm>("PixelsPerInch",
                             [](TForm& f, const LayoutValue& v, LoadContext&) {
                               // Stored for PixelsPerInch() alone; scaling goes by TextHeight.
                               f.pixelsPerInch_ = v.AsInt(1, 10000);
                             }),
          P::Property<TForm>("TextHeight", [](TForm& f, const LayoutValue& v,
                                              LoadContext&) { f.textHeight_ = v.AsInt(1, 1000); }),
      });
  return table;
}

}  // namespace vcl
