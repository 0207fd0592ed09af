#pragma once
// A top-level window built from a stored layout. Its client area lies below its menu bar; it draws
// its labels itself, after its OnPaint handler has run, on every paint of the client area.
//
// A subclass declares its layout text and its published fields and methods; TApplication's
// CreateForm builds it: form defaults, then the layout, then scaling, then (if the layout says
// Visible) shown, centred as its Position asks, and activated.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/Published.h"
#include "vcl/TColor.h"
#include "vcl/TComponent.h"
#include "vcl/TControl.h"
#include "vcl/TFont.h"
#include "vcl/TNotifyEvent.h"

class QWidget;

namespace vcl {

class TLabel;
class TMainMenu;
class TWinControl;

namespace native {
class FormWindow;
}

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum class TPosition { poDesigned, poDesktopCenter, poScreenCenter };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

class TForm : public TComponent {
 public:
  explicit TForm(TComponent* Owner);
  ~TForm() override;

  // Reads the layout and, if it says so, shows the window. Called once, by TApplication.
  void Construct();

  [[nodiscard]] std::string Caption() const;
  void SetCaption(const std::string& caption);

  [[nodiscard]] int ClientWidth() const { return clientWidth_; }
  [[nodiscard]] int ClientHeight() const { return clientHeight_; }
  void SetClientWidth(int width);
  void SetClientHeight(int height);

  [[nodiscard]] TColor Color() const { return color_; }
  void SetColor(TColor color);
  [[nodiscard]] const TFont& Font() const { return font_; }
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
  // The layout is being read: its settings are still arriving.
  [[nodiscard]] bool Loading() const { return constructing_; }
  [[nodiscard]] int TextHeight() const { return textHeight_; }

  [[nodiscard]] const TNotifyEvent& OnPaint() const { return onPaint_; }
  void SetOnPaint(TNotifyEvent handler) { onPaint_ = std::move(handler); }

  void Show();
  // Asks the window to close: the one path of the close box, Alt+F4, the system menu and code.
  void Close();

  // Paints of the client area so far; each ran OnPaint once.
  [[nodiscard]] int PaintCount() const { return paintCount_; }

  // Marks a rectangle of the client area for repainting.
  void InvalidateRect(const TRect& rect) const;

  [[nodiscard]] const PropertyTable& Properties() const override;
  [[nodiscard]] std::string_view ClassName() const override { return "TForm"; }

  // For the layer: the window, its client surface, its controls.
  [[nodiscard]] QWidget* Window() const;
  [[nodiscard]] QWidget* ClientWidget() const;
  [[nodiscard]] const std::vector<TControl*>& Controls() const { return controls_; }
  void InsertControl(TControl* control);
  void TabOrderChanged();
  // Runs OnPaint for one paint of the client area.
  void PaintClient();
  // The window became active: give the focus to the first tab stop if nothing has it.
  void Activated();
  // A close request reached the window.
  void CloseRequested();

 protected:
  // Where the layout comes from: its name for messages, and its text.
  [[nodiscard]] virtual std::string_view LayoutName() const = 0;
  [[nodiscard]] virtual std::string_view LayoutText() const = 0;
  [[nodiscard]] virtual const PublishedTable& PublishedMembers() const = 0;

 private:
  void ReadLayout();
  void ApplyScaling();
  void ApplyClientSize();
  void PlaceOnFirstShow();
  [[nodiscard]] TWinControl* FirstTabStop() const;

  std::unique_ptr<native::FormWindow> window_;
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
  int paintCount_ = 0;
  TNotifyEvent onPaint_;
};

}  // namespace vcl
