/*
 * Holds one window per control, made under the parking window, moved to its form later and
 * destroyed with the object. The window's user data leads back to the control, so a form can pass
 * on messages that name only the window.
 */
#include "widgets/ChildWindow.h"

#include "text/Colors.h"
#include "text/NativeFontImpl.h"
#include "widgets/FormWindow.h"
#include "widgets/ParkingWindow.h"

namespace vcl::native {

ChildWindow::ChildWindow(const wchar_t* className, DWORD style, DWORD extendedStyle)
    : window_(CreateWindowExW(extendedStyle, className, L"",
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0,
                              ParkingWindow(), nullptr, GetModuleHandleW(nullptr), nullptr)) {
  // Of() reads this back as ChildMessages*, whose address can differ from the whole control's
  // under multiple inheritance.
  SetWindowLongPtrW(window_, GWLP_USERDATA,
                    reinterpret_cast<LONG_PTR>(static_cast<ChildMessages*>(this)));
}

ChildWindow::~ChildWindow() {
  // Cleared first: messages sent during destruction then find null, not a control whose derived
  // part is gone.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

HBRUSH ChildWindow::Background(HDC dc) {
  SetTextColor(dc, ToColorRef(text_));
  SetBkColor(dc, ToColorRef(face_));
  return BrushOf(face_);
}

void ChildWindow::PlaceOnForm(NativeForm& form) {
  SetParent(window_, FormHandle(form));
}

void ChildWindow::MoveTo(const TRect& bounds) {
  MoveWindow(window_, bounds.Left, bounds.Top, bounds.Width, bounds.Height, TRUE);
}

void ChildWindow::UseFont(const NativeFont& font) {
  // Only the address is kept, so the font must outlive its use here.
  font_ = &font;
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get().font), TRUE);
}

void ChildWindow::UseColors(TColor face, TColor text) {
  if (face != face_ || text != text_) {
    face_ = face;
    text_ = text;
    // The repaint asks for Background() again, which hands over the new colours.
    InvalidateRect(window_, nullptr, TRUE);
  }
}

void ChildWindow::MakeFocusable(bool focusable) {
  const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
  const LONG_PTR wanted = focusable ? (style | WS_TABSTOP) : (style & ~LONG_PTR{WS_TABSTOP});
  if (wanted != style) {
    SetWindowLongPtrW(window_, GWL_STYLE, wanted);
  }
}

}  // namespace vcl::native
