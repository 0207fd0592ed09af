#include "vcl/native/NativeFont.h"

#include <algorithm>
#include <vector>

#include "text/NativeFontImpl.h"
#include "text/WideText.h"

namespace vcl::native {
namespace {

// A device context of the screen, for measuring, released when it goes.
class ScreenContext {
 public:
  ScreenContext() : dc_(GetDC(nullptr)) {}
  ScreenContext(const ScreenContext&) = delete;
  ScreenContext& operator=(const ScreenContext&) = delete;
  ScreenContext(ScreenContext&&) = delete;
  ScreenContext& operator=(ScreenContext&&) = delete;
  ~ScreenContext() { ReleaseDC(nullptr, dc_); }
  [[nodiscard]] HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

HFONT MakeFont(const TFont& font, BYTE charset) {
  LOGFONTW description{};
  // GDI's heights mean what the layout's do: negative, the character height without internal
  // leading; positive, the cell height.
  description.lfHeight = std::clamp(font.Height, -MaxFontHeight, MaxFontHeight);
  description.lfWeight = font.Style.Bold ? FW_BOLD : FW_NORMAL;
  description.lfItalic = font.Style.Italic ? TRUE : FALSE;
  description.lfUnderline = font.Style.Underline ? TRUE : FALSE;
  description.lfStrikeOut = font.Style.StrikeOut ? TRUE : FALSE;
  description.lfCharSet = charset;
  description.lfOutPrecision = OUT_DEFAULT_PRECIS;
  description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  description.lfQuality = DEFAULT_QUALITY;
  description.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
  const std::wstring face = Wide(font.Name);
  std::copy_n(face.begin(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1),
              description.lfFaceName);
  return CreateFontIndirectW(&description);
}

// Whether the font has Cyrillic letters: the program's fixed texts are Russian.
bool HasCyrillic(HDC dc, HFONT font) {
  const HGDIOBJ old = SelectObject(dc, font);
  bool found = false;
  if (const DWORD size = GetFontUnicodeRanges(dc, nullptr); size != 0) {
    std::vector<std::byte> storage(size);
    auto* ranges = reinterpret_cast<GLYPHSET*>(storage.data());
    GetFontUnicodeRanges(dc, ranges);
    for (DWORD i = 0; i < ranges->cRanges && !found; ++i) {
      const WCRANGE& range = ranges->ranges[i];
      found = range.wcLow <= L'\x0430' && L'\x0430' < range.wcLow + range.cGlyphs;
    }
  }
  SelectObject(dc, old);
  return found;
}

}  // namespace

NativeFont::Impl::Impl(const TFont& description) {
  const ScreenContext screen;
  font = MakeFont(description, GdiDefaultCharset);
  // A bitmap face such as "MS Sans Serif" comes in one file per code page, and the system's
  // default may be one without Cyrillic (code page 1252, say): then the Cyrillic one is asked for.
  if (!HasCyrillic(screen.Get(), font)) {
    if (HFONT cyrillic = MakeFont(description, RUSSIAN_CHARSET);
        cyrillic != nullptr && HasCyrillic(screen.Get(), cyrillic)) {
      DeleteObject(font);
      font = cyrillic;
    } else if (cyrillic != nullptr) {
      DeleteObject(cyrillic);
    }
  }
  const HGDIOBJ old = SelectObject(screen.Get(), font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen.Get(), &metrics);
  lineHeight = static_cast<int>(metrics.tmHeight);
  SelectObject(screen.Get(), old);
}

NativeFont::Impl::~Impl() {
  DeleteObject(font);
}

NativeFont::NativeFont(const TFont& font) : impl_(std::make_unique<Impl>(font)) {}
NativeFont::NativeFont(NativeFont&&) noexcept = default;
NativeFont& NativeFont::operator=(NativeFont&&) noexcept = default;
NativeFont::~NativeFont() = default;

TSize NativeFont::TextExtent(std::string_view text) const {
  const std::wstring measured = text.empty() ? std::wstring(L" ") : Wide(text);
  const ScreenContext screen;
  const HGDIOBJ old = SelectObject(screen.Get(), impl_->font);
  RECT extent{0, 0, 0, 0};
  DrawTextW(screen.Get(), measured.c_str(), static_cast<int>(measured.size()), &extent,
            LabelTextFormat | DT_CALCRECT);
  SelectObject(screen.Get(), old);
  return {static_cast<int>(extent.right - extent.left),
          static_cast<int>(extent.bottom - extent.top)};
}

int NativeFont::LineHeight() const {
  return impl_->lineHeight;
}

}  // namespace vcl::native
