#include "widgets/PanelControl.h"

#include <windowsx.h>

#include "accessibility/AccessibleSource.h"
#include "accessibility/WindowAccessible.h"
#include "text/Colors.h"
#include "text/NativeFontImpl.h"
#include "text/WideText.h"
#include "vcl/native/FailureGuard.h"
#include "vcl/native/NativePanel.h"
#include "vcl/native/host/ClickTarget.h"
#include "widgets/ChildWindow.h"

namespace vcl::native {
namespace {

constexpr const wchar_t* PanelClassName = L"LumorkaPanel";

class PanelControl final : public ChildControl<NativePanel>, private AccessibleSource {
 public:
  explicit PanelControl(ClickTarget& target)
      : ChildControl(PanelClassName, 0, 0), target_(target), accessible_(Handle(), *this) {}

  void SetCaption(std::string_view caption) override {
    std::wstring wide = Wide(caption);
    if (wide != caption_) {
      caption_ = std::move(wide);
      InvalidateRect(Handle(), nullptr, FALSE);
    }
  }

  void SetToggleState(bool toggle, bool checked) override {
    const bool changed = toggle && checked != checked_;
    toggle_ = toggle;
    checked_ = checked;
    if (changed) {
      accessible_.SelfChanged();  // tells assistive technology that listens
    }
  }

  // It never takes the focus, whatever it is asked.
  void SetFocusable(bool /*focusable*/) override {}
  void SetFocus(FocusReason /*reason*/) override {}

  LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_ERASEBKGND:
        return 1;  // the paint fills every pixel
      case WM_PAINT:
        Paint();
        return 0;
      case WM_LBUTTONDOWN:
        pressed_ = true;
        SetCapture(Handle());
        return 0;
      case WM_LBUTTONUP:
        Release({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      case WM_LBUTTONDBLCLK:
        return 0;  // a double click's second press is no click
      case WM_CAPTURECHANGED:
        pressed_ = false;
        return 0;
      case WM_GETOBJECT:
        return accessible_.Answer(wParam, lParam);
      default:
        return DefWindowProcW(Handle(), message, wParam, lParam);
    }
  }

 private:
  // What assistive technology is told of it: a check box where it stands for something on or
  // off, named by its accessible name (or its caption).
  [[nodiscard]] std::optional<AccessibleDescription> Self() const override {
    AccessibleDescription description;
    description.Name = AccessibleName().empty() ? Narrow(caption_) : AccessibleName();
    description.Value = Narrow(caption_);
    description.Toggle = toggle_;
    description.Checked = checked_;
    return description;
  }
  [[nodiscard]] bool SelfClickable() const override { return target_.Clickable(); }
  void PressSelf() override { target_.Clicked(); }

  void Paint() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(Handle(), &paint);
    RECT all{};
    GetClientRect(Handle(), &all);
    const RECT inner{all.left + 1, all.top + 1, all.right - 1, all.bottom - 1};
    FillRect(dc, &inner, BrushOf(Face()));
    // Raised bevel: lit top and left, shaded bottom and right.
    const RECT top{all.left, all.top, all.right, all.top + 1};
    const RECT left{all.left, all.top, all.left + 1, all.bottom};
    const RECT bottom{all.left, all.bottom - 1, all.right, all.bottom};
    const RECT right{all.right - 1, all.top, all.right, all.bottom};
    FillRect(dc, &top, BrushOf(clBtnHighlight));
    FillRect(dc, &left, BrushOf(clBtnHighlight));
    FillRect(dc, &bottom, BrushOf(clBtnShadow));
    FillRect(dc, &right, BrushOf(clBtnShadow));
    // The caption is centred on the inside and cut off at its edges.
    if (Font() != nullptr) {
      const HGDIOBJ old = SelectObject(dc, Font()->Get().font);
      SetTextColor(dc, ToColorRef(TextColor()));
      SetBkMode(dc, TRANSPARENT);
      IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
      RECT text = inner;
      DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
      SelectObject(dc, old);
    }
    EndPaint(Handle(), &paint);
  }

  void Release(POINT point) {
    const bool pressed = pressed_;
    pressed_ = false;
    if (GetCapture() == Handle()) {
      ReleaseCapture();
    }
    RECT all{};
    GetClientRect(Handle(), &all);
    if (pressed && PtInRect(&all, point) != FALSE) {
      Deliver([this] {
        if (target_.Clickable()) {
          target_.Clicked();
        }
      });
    }
  }

  ClickTarget& target_;
  std::wstring caption_;
  bool pressed_ = false;
  bool toggle_ = false;
  bool checked_ = false;
  WindowAccessible accessible_;  // last: it is told of the rest
};

LRESULT CALLBACK PanelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* panel = static_cast<PanelControl*>(ChildMessages::Of(window));
  if (panel == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);  // still being made, or gone
  }
  // No failure leaves a window procedure.
  try {
    return panel->Receive(message, wParam, lParam);
  } catch (...) {
    ReportFailure(std::current_exception());
    return 0;
  }
}

}  // namespace

std::unique_ptr<NativePanel> NativePanel::Create(ClickTarget& target) {
  return std::make_unique<PanelControl>(target);
}

bool RegisterPanelClass() {
  WNDCLASSEXW panel{};
  panel.cbSize = sizeof(panel);
  panel.style = CS_DBLCLKS;  // a double click's second press comes as such
  panel.lpfnWndProc = PanelWindowProc;
  panel.hInstance = GetModuleHandleW(nullptr);
  panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  panel.lpszClassName = PanelClassName;
  return RegisterClassExW(&panel) != 0;
}

}  // namespace vcl::native
