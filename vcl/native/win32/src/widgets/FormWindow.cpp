#include "widgets/FormWindow.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

#include "application/ApplicationState.h"
#include "text/Colors.h"
#include "text/WideText.h"
#include "vcl/native/FailureGuard.h"
#include "vcl/native/host/ApplicationHost.h"
#include "vcl/native/host/FormHost.h"
#include "vcl/native/host/GraphicItem.h"
#include "widgets/ChildMessages.h"
#include "widgets/GdiCanvas.h"
#include "widgets/Menus.h"

namespace vcl::native {
namespace {

constexpr const wchar_t* FormClassName = L"LumorkaForm";
constexpr DWORD FixedStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;

RECT ToRect(const TRect& rect) {
  return {rect.Left, rect.Top, rect.Left + rect.Width, rect.Top + rect.Height};
}

int ShowCommandFor(ShowState state) {
  switch (state) {
    case ShowState::Minimized:
      return SW_SHOWMINNOACTIVE;
    case ShowState::Maximized:
      return SW_SHOWMAXIMIZED;
    case ShowState::Normal:
      break;
  }
  return SW_SHOWNORMAL;
}

}  // namespace

std::unique_ptr<NativeForm> NativeForm::Create(FormHost& host) {
  return std::make_unique<FormWindow>(host);
}

HWND FormHandle(NativeForm& form) {
  return static_cast<FormWindow&>(form).Handle();
}

FormWindow::FormWindow(FormHost& host) : host_(host) {
  // Made in the body: the window procedure sees the messages of its making while window_ is
  // still null.
  window_ = CreateWindowExW(0, FormClassName, L"", FixedStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                            nullptr, nullptr, GetModuleHandleW(nullptr), this);
  accessible_ = std::make_unique<WindowAccessible>(window_, static_cast<AccessibleSource&>(*this));
}

FormWindow::~FormWindow() {
  accessible_.reset();  // assistive technology still holding it is told it is gone
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  // The menu bar belongs to its own object, not to the window: Windows must not destroy it.
  ::SetMenu(window_, nullptr);
  DestroyWindow(window_);
}

void FormWindow::SetCaption(std::string_view caption) {
  caption_ = caption;
  SetWindowTextW(window_, Wide(caption).c_str());
}

void FormWindow::SetColor(TColor color) {
  if (color != color_) {
    color_ = color;
    ::InvalidateRect(window_, nullptr, TRUE);
  }
}

DWORD FormWindow::Style() const {
  return fixed_ ? FixedStyle : FixedStyle | WS_THICKFRAME;
}

SIZE FormWindow::OuterSize() const {
  RECT outer{0, 0, client_.Width, client_.Height};
  // The frame and the menu bar as drawn at the density of the screen the window is on.
  AdjustWindowRectExForDpi(&outer, Style(), GetMenu(window_) != nullptr ? TRUE : FALSE, 0,
                           GetDpiForWindow(window_));
  return {outer.right - outer.left, outer.bottom - outer.top};
}

void FormWindow::SetClientSize(TSize size) {
  client_ = size;
  if (!shown_) {
    // Sized once, when first shown. Under Wine each resize before that is a request to the
    // window manager, and one that grants them late (openbox on a loaded machine, Wine 8.0)
    // moves the new window through the old sizes, painting each.
    return;
  }
  const SIZE outer = OuterSize();
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(window_, &placement);
  if (placement.showCmd == SW_SHOWNORMAL || !IsWindowVisible(window_)) {
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    // Maximised or minimised: the normal size is what changes.
    placement.rcNormalPosition.right = placement.rcNormalPosition.left + outer.cx;
    placement.rcNormalPosition.bottom = placement.rcNormalPosition.top + outer.cy;
    SetWindowPlacement(window_, &placement);
  }
}

void FormWindow::SetFixedBorder(bool fixed) {
  fixed_ = fixed;
  SetWindowLongPtrW(window_, GWL_STYLE,
                    (GetWindowLongPtrW(window_, GWL_STYLE) & ~LONG_PTR{WS_THICKFRAME}) |
                        (fixed ? 0 : WS_THICKFRAME));
  SetClientSize(client_);
}

void FormWindow::SetMenu(NativeMenuBar* menu) {
  ::SetMenu(window_, menu != nullptr ? AttachMenuBar(*menu, window_) : nullptr);
  SetClientSize(client_);  // the client area stays as large, below the menu bar
}

void FormWindow::AddGraphic(GraphicItem& item) {
  items_.push_back(&item);
  InvalidateRect(item.Bounds());
}

void FormWindow::RemoveGraphic(GraphicItem& item) {
  std::erase(items_, &item);
  if (pressed_ == &item) {
    pressed_ = nullptr;
  }
  if (IsWindow(window_)) {
    InvalidateRect(item.Bounds());
  }
}

void FormWindow::GraphicChanged(const GraphicItem& item) {
  if (const auto found = std::find(items_.begin(), items_.end(), &item); found != items_.end()) {
    accessible_->ItemChanged(static_cast<std::size_t>(found - items_.begin()));
  }
}

AccessibleDescription FormWindow::DescribeItem(std::size_t index) const {
  return items_.at(index)->Describe();
}

TRect FormWindow::ItemBounds(std::size_t index) const {
  return items_.at(index)->Bounds();
}

bool FormWindow::ItemClickable(std::size_t index) const {
  return items_.at(index)->ClickHandler().Clickable();
}

void FormWindow::PressItem(std::size_t index) {
  items_.at(index)->ClickHandler().Clicked();
}

void FormWindow::InvalidateRect(const TRect& rect) {
  // No erase: whatever is marked is filled by what draws there.
  const RECT area = ToRect(rect);
  ::InvalidateRect(window_, &area, FALSE);
}

void FormWindow::Show(ShowState state, bool centre) {
  if (shown_) {
    ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window_);
    return;
  }
  // The window takes its size and place in one move. The whole desktop is the virtual screen
  // over every monitor; a window larger than it goes to its left or top edge. The form was laid
  // out for the system's density, and the monitor the window now stands on may have another: it
  // lays itself out for that one, and the window is sized and centred once more.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const SIZE outer = OuterSize();
    POINT place{};
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (centre) {
      place.x = GetSystemMetrics(SM_XVIRTUALSCREEN) +
                std::max(0, (GetSystemMetrics(SM_CXVIRTUALSCREEN) - int{outer.cx}) / 2);
      place.y = GetSystemMetrics(SM_YVIRTUALSCREEN) +
                std::max(0, (GetSystemMetrics(SM_CYVIRTUALSCREEN) - int{outer.cy}) / 2);
    } else {
      flags |= SWP_NOMOVE;
    }
    SetWindowPos(window_, nullptr, place.x, place.y, outer.cx, outer.cy, flags);
    Deliver([this] { host_.DensityChanged(static_cast<int>(GetDpiForWindow(window_))); });
    const SIZE now = OuterSize();
    if (now.cx == outer.cx && now.cy == outer.cy) {
      break;
    }
  }
  shown_ = true;
  // Windows may put the launcher's show request in place of a program's first ShowWindow: the
  // request was read already and is in `state`, so the state asked for is set again if it was.
  ShowWindow(window_, ShowCommandFor(state));
  if (State() != state) {
    ShowWindow(window_, ShowCommandFor(state));
  }
}

ShowState FormWindow::State() const {
  if (IsIconic(window_)) {
    return ShowState::Minimized;
  }
  return IsZoomed(window_) ? ShowState::Maximized : ShowState::Normal;
}

void FormWindow::SetState(ShowState state) {
  switch (state) {
    case ShowState::Minimized:
      ShowWindow(window_, SW_MINIMIZE);
      break;
    case ShowState::Maximized:
      ShowWindow(window_, SW_MAXIMIZE);
      break;
    case ShowState::Normal:
      ShowWindow(window_, SW_RESTORE);
      break;
  }
}

bool FormWindow::HasFocusedControl() const {
  const HWND focus = GetFocus();
  return focus != nullptr && focus != window_ && IsChild(window_, focus);
}

GraphicItem* FormWindow::ItemAt(POINT point) const {
  // The last added is on top.
  const auto found = std::find_if(items_.rbegin(), items_.rend(), [point](GraphicItem* item) {
    return item->Bounds().Contains(point.x, point.y);
  });
  return found != items_.rend() ? *found : nullptr;
}

void FormWindow::EraseBackground(HDC dc) {
  RECT client{};
  GetClientRect(window_, &client);
  FillRect(dc, &client, BrushOf(color_));
}

void FormWindow::Paint() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window_, &paint);
  // The background only where an erase was asked for; then the form's paint handler, once for
  // the whole paint; then the items over it.
  if (paint.fErase != FALSE) {
    FillRect(dc, &paint.rcPaint, BrushOf(color_));
  }
  DeliverPaint([this] { host_.Paint(); });
  GdiCanvas canvas(dc);
  for (GraphicItem* item : items_) {
    const RECT bounds = ToRect(item->Bounds());
    RECT overlap{};
    if (IntersectRect(&overlap, &bounds, &paint.rcPaint) != FALSE) {
      DeliverPaintPart([&] { item->Paint(canvas); });
    }
  }
  EndPaint(window_, &paint);
}

void FormWindow::Activate(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    const HWND focus = GetFocus();
    focusBeforeDeactivation_ = focus != nullptr && IsChild(window_, focus) ? focus : nullptr;
    return;
  }
  if (HIWORD(wParam) != 0) {
    return;  // activated while minimised: no control to focus
  }
  // The focus goes back where it was when the window was left.
  if (focusBeforeDeactivation_ != nullptr && IsWindow(focusBeforeDeactivation_) &&
      IsChild(window_, focusBeforeDeactivation_)) {
    SetFocus(focusBeforeDeactivation_);
  }
  Deliver([this] { host_.Activated(); });
}

void FormWindow::Press(POINT point) {
  // The item under the press keeps the pointer until the release.
  pressed_ = ItemAt(point);
  if (pressed_ != nullptr) {
    SetCapture(window_);
  }
}

void FormWindow::Release(POINT point) {
  GraphicItem* pressed = pressed_;
  pressed_ = nullptr;
  if (GetCapture() == window_) {
    ReleaseCapture();
  }
  if (pressed != nullptr && pressed->Bounds().Contains(point.x, point.y)) {
    Deliver([pressed] {
      ClickTarget& target = pressed->ClickHandler();
      if (target.Clickable()) {
        target.Clicked();
      }
    });
  }
}

bool FormWindow::SetPointer(HWND under) {
  TCursor shape = TCursor::crDefault;
  if (under == window_) {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(window_, &point);
    if (const GraphicItem* item = ItemAt(point)) {
      shape = const_cast<GraphicItem*>(item)->PointerShape();
    }
  } else if (const ChildMessages* child = ChildMessages::Of(under)) {
    shape = child->Cursor();
  }
  if (shape != TCursor::crHandPoint) {
    return false;  // the window class's own pointer: the arrow, or a text box's beam
  }
  ::SetCursor(LoadCursorW(nullptr, IDC_HAND));
  return true;
}

LRESULT FormWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      EraseBackground(reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ACTIVATE:
      Activate(wParam);
      return 0;
    case WM_LBUTTONDOWN:
      Press({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
      Release({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONDBLCLK:
      return 0;  // a double click's second press is no click
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != window_) {
        pressed_ = nullptr;
      }
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && SetPointer(reinterpret_cast<HWND>(wParam))) {
        return TRUE;
      }
      break;
    case WM_COMMAND:
      if (lParam != 0) {
        if (ChildMessages* child = ChildMessages::Of(reinterpret_cast<HWND>(lParam))) {
          child->Command(HIWORD(wParam));
        }
      } else if (LOWORD(wParam) == IDOK) {
        // Enter, from the dialog manager: it presses the focused button; in a box, nothing.
        const HWND focus = GetFocus();
        if (ChildMessages* child = IsChild(window_, focus) ? ChildMessages::Of(focus) : nullptr) {
          child->EnterPressed();
        }
      } else if (HIWORD(wParam) == 0) {
        DeliverMenuCommand(LOWORD(wParam));  // IDCANCEL (Esc) is none of them
      }
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (ChildMessages* child = ChildMessages::Of(reinterpret_cast<HWND>(lParam))) {
        if (HBRUSH brush = child->Background(reinterpret_cast<HDC>(wParam))) {
          return reinterpret_cast<LRESULT>(brush);
        }
      }
      break;
    case WM_GETOBJECT:
      return accessible_->Answer(wParam, lParam);
    case WM_DPICHANGED: {
      // On a screen of another density, where a per-monitor aware program scales itself: the
      // form lays itself out again, and a window in its normal state goes where Windows puts
      // the top left (under the pointer that drags it).
      const RECT suggested = *reinterpret_cast<const RECT*>(lParam);
      Deliver([this, wParam] { host_.DensityChanged(HIWORD(wParam)); });
      if (IsIconic(window_) == FALSE && IsZoomed(window_) == FALSE) {
        SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      return 0;
    }
    case WM_SYSCOLORCHANGE:
      // The system colours are read at each paint: everything paints again in the new ones.
      RedrawWindow(window_, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
      return 0;
    case WM_CLOSE:
      // The close box, Alt+F4, the system menu and the taskbar: the form decides.
      Deliver([this] { host_.CloseRequested(); });
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;  // nothing to save: the program consents
    case WM_ENDSESSION:
      if (wParam != FALSE) {
        // The session ends now, and Windows may end the process as soon as this returns: the
        // program ends here, with the status of a normal end.
        Deliver([] {
          if (ApplicationHost* host = CurrentHost()) {
            host->SessionEnding();
          }
        });
        ExitProcess(0);
      }
      return 0;  // a cancelled end: the program goes on
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

namespace {

LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* form = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr || form->Handle() == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);  // still being made, or gone
  }
  // No failure leaves a window procedure: Windows would not know what to do with it.
  try {
    return form->Receive(message, wParam, lParam);
  } catch (...) {
    ReportFailure(std::current_exception());
    return 0;
  }
}

ATOM& FormClass() {
  static ATOM atom = 0;
  return atom;
}

}  // namespace

bool RegisterFormClass() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // The program's main icon, if the executable carries one, at the sizes the title bar and the
  // taskbar want.
  const auto icon = [instance](int metric) {
    const int size = GetSystemMetrics(metric);
    return static_cast<HICON>(
        LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR | LR_SHARED));
  };
  WNDCLASSEXW form{};
  form.cbSize = sizeof(form);
  // Double clicks are reported as such, so that the second press of one is no click.
  form.style = CS_DBLCLKS;
  form.lpfnWndProc = FormWindowProc;
  form.hInstance = instance;
  form.hIcon = icon(SM_CXICON);
  form.hIconSm = icon(SM_CXSMICON);
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  form.lpszClassName = FormClassName;
  FormClass() = RegisterClassExW(&form);
  return FormClass() != 0;
}

bool IsFormWindow(HWND window) {
  return window != nullptr && FormClass() != 0 &&
         GetClassLongPtrW(window, GCW_ATOM) == static_cast<ULONG_PTR>(FormClass());
}

}  // namespace vcl::native
