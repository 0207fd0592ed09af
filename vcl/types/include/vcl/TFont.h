#pragma once
// A font as a layout stores it: face name, height in pixels (negative: without internal leading),
// style, colour and character set. A value type; the native part turns it into a toolkit font.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "vcl/NameTable.h"
#include "vcl/TColor.h"

namespace vcl {

enum class TFontCharset : int { DEFAULT_CHARSET = 1 };

inline constexpr auto CharsetNames =
    std::to_array<NamedValue<TFontCharset>>({{"DEFAULT_CHARSET", TFontCharset::DEFAULT_CHARSET}});
constexpr std::span<const NamedValue<TFontCharset>> EnumNames(TFontCharset /*type*/) {
  return CharsetNames;
}

struct TFontStyles {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  friend bool operator==(const TFontStyles&, const TFontStyles&) = default;
};

// The members of a style set by the names a layout writes them with.
inline constexpr auto FontStyleNames =
    std::to_array<std::pair<std::string_view, bool TFontStyles::*>>(
        {{"fsBold", &TFontStyles::Bold},
         {"fsItalic", &TFontStyles::Italic},
         {"fsUnderline", &TFontStyles::Underline},
         {"fsStrikeOut", &TFontStyles::StrikeOut}});

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TFontStyles Style;
  TColor Color = clWindowText;
  TFontCharset Charset = TFontCharset::DEFAULT_CHARSET;
  friend bool operator==(const TFont&, const TFont&) = default;
};

// The heights a font may have: a pixel height either way, never 0.
inline constexpr int MaxFontHeight = 1000;

}  // namespace vcl
