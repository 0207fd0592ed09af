#pragma once
// The canvas of a form's paint: GDI on the paint's device context.

#include "vcl/native/WindowsApi.h"

#include "vcl/native/Canvas.h"

namespace vcl::native {

class GdiCanvas final : public Canvas {
 public:
  explicit GdiCanvas(HDC dc) : dc_(dc) {}

  void FillRect(const TRect& rect, TColor color) override;
  void TextOut(const TRect& rect, std::string_view text, const NativeFont& font,
               TColor color) override;

 private:
  HDC dc_;
};

}  // namespace vcl::native
