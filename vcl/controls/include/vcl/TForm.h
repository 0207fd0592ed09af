#pragma once
// A top-level window built from a stored layout. Its client area lies below its menu bar; it draws
// its labels itself, after its OnPaint handler has run, on every paint of the client area.
//
// A subclass names its layout and declares its published fields and methods (VCL_PUBLISHED);
// TApplication's CreateForm builds it: form defaults, then the layout, then scaling, then (if the
// layout says Visible) shown, centred as its Position asks, and activated.

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/NameTable.h"
#include "vcl/Published.h"
#include "vcl/TColor.h"
#include "vcl/TComponent.h"
#include "vcl/TControlParent.h"
#include "vcl/TFont.h"
#include "vcl/TNotifyEvent.h"
#include "vcl/native/host/FormHost.h"

namespace vcl {

namespace native {
class NativeForm;
}

class TControl;
class TMainMenu;
class TWinControl;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
inline constexpr auto FormBorderStyleNames =
    std::to_array<NamedValue<TFormBorderStyle>>({{"bsNone", TFormBorderStyle::bsNone},
                                                 {"bsSingle", TFormBorderStyle::bsSingle},
                                                 {"bsSizeable", TFormBorderStyle::bsSizeable},
                                                 {"bsDialog", TFormBorderStyle::bsDialog}});
constexpr std::span<const NamedValue<TFormBorderStyle>> EnumNames(TFormBorderStyle /*type*/) {
  return FormBorderStyleNames;
}

enum class TPosition { poDesigned, poDesktopCenter, poScreenCenter };
inline constexpr auto PositionNames =
    std::to_array<NamedValue<TPosition>>({{"poDesigned", TPosition::poDesigned},
                                          {"poDesktopCenter", TPosition::poDesktopCenter},
                                          {"poScreenCenter", TPosition::poScreenCenter}});
constexpr std::span<const NamedValue<TPosition>> EnumNames(TPosition /*type*/) {
  return PositionNames;
}

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

class TForm : public TComponent, public TControlParent, private native::FormHost {
  VCL_CLASS(TForm)

 public:
  explicit TForm(TComponent* Owner);
  ~TForm() override;

  [[nodiscard]] std::string Caption() const;
  void SetCaption(const std::string& caption);

  [[nodiscard]] int ClientWidth() const { return clientWidth_; }
  [[nodiscard]] int ClientHeight() const { return clientHeight_; }
  void SetClientWidth(int width);
  void SetClientHeight(int height);

  [[nodiscard]] TColor Color() const override { return color_; }
  void SetColor(TColor color);
  [[nodiscard]] const TFont& Font() const override { return font_; }
  void SetFont(const TFont& font);

  [[nodiscard]] TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  [[nodiscard]] TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  [[nodiscard]] TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu);
  [[nodiscard]] TWindowState WindowState() const;
  void SetWindowState(TWindowState state);
  [[nodiscard]] bool Visible() const;
  void SetVisible(bool visible);
  [[nodiscard]] int PixelsPerInch() const { return pixelsPerInch_; }
  [[nodiscard]] int TextHeight() const { return textHeight_; }

  [[nodiscard]] const TNotifyEvent& OnPaint() const { return onPaint_; }
  void SetOnPaint(TNotifyEvent handler) { onPaint_ = std::move(handler); }

  void Show();
  // Asks the window to close: the one path of the close box, Alt+F4, the system menu and code.
  void Close();

  // Controls go onto the form, the menu bar stays beside it as a component.
  void InsertChild(TComponent& child) override;

  // The native window.
  [[nodiscard]] native::NativeForm& Handle() const override { return *window_; }

  [[nodiscard]] const PropertyTable& Properties() const override;

 protected:
  // Where the layout comes from: its name for messages, and its text.
  [[nodiscard]] virtual std::string_view LayoutName() const = 0;
  [[nodiscard]] virtual std::string_view LayoutText() const = 0;
  [[nodiscard]] virtual const PublishedTable& PublishedMembers() const = 0;

 private:
  friend class TApplication;

  // Reads the layout and, if it says so, shows the window. Called once, by TApplication.
  void Construct();
  void ReadLayout();
  void ApplyScaling();
  // Lays the form out for a screen of `density` pixels per inch, from the layout's own sizes.
  void ScaleFor(int density);
  void ApplyClientSize();
  void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
  void SetTextHeight(int textHeight) { textHeight_ = textHeight; }
  // The focusable controls in tab order.
  [[nodiscard]] std::vector<TWinControl*> TabStops() const;

  // TControlParent
  [[nodiscard]] const native::NativeFont& FontHandle() const override { return *fontHandle_; }
  [[nodiscard]] bool Loading() const override { return constructing_; }
  void TabOrderChanged() override;

  // native::FormHost
  void Paint() override;
  void Activated() override;
  void CloseRequested() override;
  void DensityChanged(int pixelsPerInch) override;

  std::unique_ptr<native::NativeForm> window_;
  std::unique_ptr<native::NativeFont> fontHandle_;
  std::vector<TControl*> controls_;
  TMainMenu* menu_ = nullptr;
  TColor color_ = clBtnFace;
  TFont font_;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TPosition position_ = TPosition::poDesigned;
  TWindowState initialState_ = TWindowState::wsNormal;
  bool visibleNoted_ = false;
  bool constructing_ = false;
  int clientWidth_ = 320;
  int clientHeight_ = 240;
  int pixelsPerInch_ = 96;
  int textHeight_ = 13;
  // The screen's density the form is laid out for, and what its layout said before any scaling.
  int density_ = 96;
  struct LayoutSizes {
    int fontHeight = 0;
    int textHeight = 0;
    int clientWidth = 0;
    int clientHeight = 0;
  } layoutSizes_;
  TNotifyEvent onPaint_;
  // Set by the application on its main form: closing it ends the program.
  std::function<void()> closeEndsProgram_;
};

}  // namespace vcl
