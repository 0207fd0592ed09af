#pragma once
// What every control with a window of its own on a form does alike.

#include "vcl/native/WindowsApi.h"

#include <string>
#include <string_view>

#include "vcl/TColor.h"
#include "vcl/TCursor.h"
#include "vcl/TRect.h"
#include "vcl/native/NativeControl.h"
#include "widgets/ChildMessages.h"

namespace vcl::native {

class NativeFont;

class ChildWindow : public ChildMessages {
 public:
  ~ChildWindow() override;

  [[nodiscard]] HWND Handle() const { return window_; }
  [[nodiscard]] TCursor Cursor() const override { return cursor_; }
  void Command(WORD /*code*/) override {}
  void EnterPressed() override {}
  HBRUSH Background(HDC dc) override;

 protected:
  // `className` is a standard control's or the floor's own; the window starts in the parking
  // window, visible, until its form takes it.
  ChildWindow(const wchar_t* className, DWORD style, DWORD extendedStyle);

  void PlaceOnForm(NativeForm& form);
  void MoveTo(const TRect& bounds);
  void UseFont(const NativeFont& font);
  void UseColors(TColor face, TColor text);
  void UseCursor(TCursor cursor) { cursor_ = cursor; }
  void MakeFocusable(bool focusable);
  [[nodiscard]] bool Focused() const { return GetFocus() == window_; }
  void Focus() { SetFocus(window_); }

  [[nodiscard]] TColor Face() const { return face_; }
  [[nodiscard]] TColor TextColor() const { return text_; }
  [[nodiscard]] const NativeFont* Font() const { return font_; }

 private:
  HWND window_;
  TCursor cursor_ = TCursor::crDefault;
  TColor face_ = clBtnFace;
  TColor text_ = clWindowText;
  const NativeFont* font_ = nullptr;
};

// The NativeControl half of a control, over its ChildWindow.
template <class Interface>
class ChildControl : public Interface, public ChildWindow {
 public:
  void PlaceOn(NativeForm& form) override { PlaceOnForm(form); }
  void SetBounds(const TRect& bounds) override { MoveTo(bounds); }
  void SetFont(const NativeFont& font) override { UseFont(font); }
  void SetColors(TColor face, TColor text) override { UseColors(face, text); }
  void SetCursor(TCursor cursor) override { UseCursor(cursor); }
  void SetAccessibleName(std::string_view name) override { accessibleName_ = name; }
  void SetFocusable(bool focusable) override { MakeFocusable(focusable); }
  [[nodiscard]] bool HasFocus() const override { return Focused(); }
  void SetFocus(FocusReason /*reason*/) override { Focus(); }

 protected:
  using ChildWindow::ChildWindow;
  [[nodiscard]] const std::string& AccessibleName() const { return accessibleName_; }

 private:
  std::string accessibleName_;
};

}  // namespace vcl::native
