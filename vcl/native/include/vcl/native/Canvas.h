#pragma once
// The surface a graphic control draws itself on, during its form's paint.

#include <string_view>

#include "vcl/TColor.h"
#include "vcl/TRect.h"

namespace vcl::native {

class NativeFont;

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void FillRect(const TRect& rect, TColor color) = 0;
  // Text as labels draw it: at the top left of `rect`, on one line, tabs expanded, "&" marking
  // an underlined letter.
  virtual void TextOut(const TRect& rect, std::string_view text, const NativeFont& font,
                       TColor color) = 0;
};

}  // namespace vcl::native
