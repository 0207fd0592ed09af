// A text box: Windows' EDIT, single line, with the sunken 3-D edge. Read-only it keeps the
// colour it is given (the window colour), not the grey Windows gives read-only boxes.
#include "vcl/native/WindowsApi.h"

#include <commctrl.h>

#include <optional>

#include "accessibility/AccessibleSource.h"
#include "accessibility/WindowAccessible.h"
#include "text/Colors.h"
#include "text/WideText.h"
#include "vcl/native/FailureGuard.h"
#include "vcl/native/NativeEdit.h"
#include "vcl/native/NativeFont.h"
#include "widgets/ChildWindow.h"

namespace vcl::native {
namespace {

LRESULT CALLBACK EditAdditions(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                               DWORD_PTR control);

class EditControl final : public ChildControl<NativeEdit>, private AccessibleSource {
 public:
  EditControl()
      : ChildControl(L"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE),
        accessible_(Handle(), *this) {
    SetWindowSubclass(Handle(), EditAdditions, 0, reinterpret_cast<DWORD_PTR>(this));
  }
  EditControl(const EditControl&) = delete;
  EditControl& operator=(const EditControl&) = delete;
  EditControl(EditControl&&) = delete;
  EditControl& operator=(EditControl&&) = delete;
  ~EditControl() override { RemoveWindowSubclass(Handle(), EditAdditions, 0); }

  [[nodiscard]] std::string Text() const override {
    const int length = GetWindowTextLengthW(Handle());
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(Handle(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied));
    return Narrow(text);
  }

  void SetText(std::string_view text) override {
    if (Text() != text) {
      SetWindowTextW(Handle(), Wide(text).c_str());
    }
  }

  [[nodiscard]] bool ReadOnly() const override {
    return (GetWindowLongPtrW(Handle(), GWL_STYLE) & ES_READONLY) != 0;
  }
  void SetReadOnly(bool readOnly) override {
    SendMessageW(Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
  }

  void SetFocus(FocusReason reason) override {
    Focus();
    // Entered from elsewhere, the box selects its whole text; given back by the window's
    // activation, it keeps the selection it had.
    if (reason == FocusReason::Program) {
      SendMessageW(Handle(), EM_SETSEL, 0, -1);
    }
  }

  // What the box adds to Windows' EDIT:
  // - Ctrl+A selects the whole text, as in Windows 10's boxes (older EDITs, and Wine's, beep);
  // - assistive technology is told its name, which Windows would take from a caption window
  //   before it, and the box's captions have no window;
  // - a read-only box shows a steady caret: the system's blinks by a timer in the program's
  //   thread, which would wake it twice a second while the user does nothing.
  LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR && wParam == 1) {  // Ctrl+A
      SendMessageW(Handle(), EM_SETSEL, 0, -1);
      return 0;
    }
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
      return accessible_.Answer(wParam, lParam);
    }
    const LRESULT result = DefSubclassProc(Handle(), message, wParam, lParam);
    if (message == WM_SETFOCUS && ReadOnly()) {
      HideCaret(Handle());  // the box made and showed it; hidden, it has no timer
    }
    if (message == WM_KILLFOCUS || message == WM_SETFOCUS) {
      caret_.reset();
      InvalidateRect(Handle(), nullptr, FALSE);
    } else if (message == WM_PAINT) {
      DrawSteadyCaret();
    } else if (Focused() && ReadOnly()) {
      FollowCaret();
    }
    return result;
  }

 private:
  [[nodiscard]] RECT CaretAt(POINT at) const {
    const int height = Font() != nullptr ? Font()->LineHeight() : 13;
    return {at.x, at.y, at.x + GetSystemMetrics(SM_CXBORDER), at.y + height};
  }

  // The caret moved (a key, a click, a selection): the old one is painted over, the new drawn.
  void FollowCaret() {
    POINT at{};
    if (GetCaretPos(&at) == FALSE || (caret_ && caret_->x == at.x && caret_->y == at.y)) {
      return;
    }
    if (caret_) {
      const RECT old = CaretAt(*caret_);
      InvalidateRect(Handle(), &old, TRUE);
    }
    const RECT now = CaretAt(at);
    InvalidateRect(Handle(), &now, FALSE);
  }

  void DrawSteadyCaret() {
    POINT at{};
    if (!Focused() || !ReadOnly() || GetCaretPos(&at) == FALSE) {
      return;
    }
    caret_ = at;
    const HDC dc = GetDC(Handle());
    const RECT caret = CaretAt(at);
    FillRect(dc, &caret, BrushOf(TextColor()));
    ReleaseDC(Handle(), dc);
  }

  // Its name (and what it is) from the layout; the rest as Windows' own box object tells it.
  [[nodiscard]] std::optional<AccessibleDescription> Self() const override {
    if (AccessibleName().empty()) {
      return std::nullopt;
    }
    AccessibleDescription description;
    description.Name = AccessibleName();
    description.Description = AccessibleName();
    return description;
  }
  [[nodiscard]] bool NamesOnly() const override { return true; }
  [[nodiscard]] bool SelfClickable() const override { return false; }
  void PressSelf() override {}

  WindowAccessible accessible_;
  std::optional<POINT> caret_;  // where the steady caret is drawn
};

LRESULT CALLBACK EditAdditions(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                               UINT_PTR /*id*/, DWORD_PTR control) {
  // No failure leaves a window procedure.
  try {
    return reinterpret_cast<EditControl*>(control)->Receive(message, wParam, lParam);
  } catch (...) {
    ReportFailure(std::current_exception());
    return DefSubclassProc(window, message, wParam, lParam);
  }
}

}  // namespace

std::unique_ptr<NativeEdit> NativeEdit::Create() {
  return std::make_unique<EditControl>();
}

}  // namespace vcl::native
