#pragma once
// A form's top-level window: a fixed single border with the system menu and the minimise and
// maximise boxes, the menu bar, and below it the client area that draws the graphic items.

#include "vcl/native/WindowsApi.h"

#include <memory>
#include <string>
#include <vector>

#include "accessibility/AccessibleSource.h"
#include "accessibility/WindowAccessible.h"
#include "vcl/native/NativeForm.h"

namespace vcl::native {

class FormWindow final : public NativeForm, private AccessibleSource {
 public:
  explicit FormWindow(FormHost& host);
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;
  FormWindow(FormWindow&&) = delete;
  FormWindow& operator=(FormWindow&&) = delete;
  ~FormWindow() override;

  [[nodiscard]] HWND Handle() const { return window_; }

  [[nodiscard]] std::string Caption() const override { return caption_; }
  void SetCaption(std::string_view caption) override;
  void SetColor(TColor color) override;
  // Each control is given its font itself, and the form draws no text of its own.
  void SetFont(const NativeFont& /*font*/) override {}
  void SetClientSize(TSize size) override;
  void SetFixedBorder(bool fixed) override;
  void SetMenu(NativeMenuBar* menu) override;

  void AddGraphic(GraphicItem& item) override;
  void RemoveGraphic(GraphicItem& item) override;
  void GraphicChanged(const GraphicItem& item) override;
  void InvalidateRect(const TRect& rect) override;

  void Show(ShowState state, bool centre) override;
  void Hide() override { ShowWindow(window_, SW_HIDE); }
  [[nodiscard]] bool Visible() const override { return IsWindowVisible(window_) != FALSE; }
  [[nodiscard]] ShowState State() const override;
  void SetState(ShowState state) override;
  void Close() override { SendMessageW(window_, WM_CLOSE, 0, 0); }
  [[nodiscard]] bool HasFocusedControl() const override;

  LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // What assistive technology is told of the items (the labels and the bit cells).
  [[nodiscard]] std::optional<AccessibleDescription> Self() const override { return std::nullopt; }
  [[nodiscard]] bool SelfClickable() const override { return false; }
  void PressSelf() override {}
  [[nodiscard]] std::size_t ItemCount() const override { return items_.size(); }
  [[nodiscard]] AccessibleDescription DescribeItem(std::size_t index) const override;
  [[nodiscard]] TRect ItemBounds(std::size_t index) const override;
  [[nodiscard]] bool ItemClickable(std::size_t index) const override;
  void PressItem(std::size_t index) override;

  [[nodiscard]] DWORD Style() const;
  [[nodiscard]] SIZE OuterSize() const;
  [[nodiscard]] GraphicItem* ItemAt(POINT point) const;
  void Paint();
  void EraseBackground(HDC dc);
  void Activate(WPARAM wParam);
  void Press(POINT point);
  void Release(POINT point);
  bool SetPointer(HWND under);

  FormHost& host_;
  HWND window_ = nullptr;
  std::string caption_;
  TColor color_ = clBtnFace;
  TSize client_{0, 0};
  bool fixed_ = true;
  bool shown_ = false;
  std::vector<GraphicItem*> items_;
  GraphicItem* pressed_ = nullptr;  // the item that took the left press, until its release
  HWND focusBeforeDeactivation_ = nullptr;
  std::unique_ptr<WindowAccessible> accessible_;
};

HWND FormHandle(NativeForm& form);

// The forms' window class, registered once before the first form.
bool RegisterFormClass();
// Whether `window` is a form of this program.
bool IsFormWindow(HWND window);

}  // namespace vcl::native
