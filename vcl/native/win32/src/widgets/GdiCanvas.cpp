#include "widgets/GdiCanvas.h"

#include "text/Colors.h"
#include "text/NativeFontImpl.h"
#include "text/WideText.h"

namespace vcl::native {

void GdiCanvas::FillRect(const TRect& rect, TColor color) {
  const RECT area{rect.Left, rect.Top, rect.Left + rect.Width, rect.Top + rect.Height};
  ::FillRect(dc_, &area, BrushOf(color));
}

void GdiCanvas::TextOut(const TRect& rect, std::string_view text, const NativeFont& font,
                        TColor color) {
  const std::wstring wide = Wide(text);
  RECT area{rect.Left, rect.Top, rect.Left + rect.Width, rect.Top + rect.Height};
  const HGDIOBJ old = SelectObject(dc_, font.Get().font);
  SetTextColor(dc_, ToColorRef(color));
  SetBkMode(dc_, TRANSPARENT);
  DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &area, LabelTextFormat);
  SelectObject(dc_, old);
}

}  // namespace vcl::native
