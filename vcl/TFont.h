#pragma once
// A font as a layout stores it: face name, height in pixels (negative: without internal leading),
// style, colour and character set. A value type; the layer turns it into a toolkit font.

#include <string>

#include "vcl/TColor.h"

namespace vcl {

enum class TFontCharset : int { DEFAULT_CHARSET = 1 };

struct TFontStyles {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  friend bool operator==(const TFontStyles&, const TFontStyles&) = default;
};

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TFontStyles Style;
  TColor Color = clWindowText;
  TFontCharset Charset = TFontCharset::DEFAULT_CHARSET;
  friend bool operator==(const TFont&, const TFont&) = default;
};

}  // namespace vcl
