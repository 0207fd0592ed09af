/*
 * Writes strings and fonts as layout text and reads a font group back from a layout value. The
 * font code hands its colour, charset and face name to their own conversions, and both directions
 * walk FontStyleNames, so a style added there is read and written alike.
 */
#include "vcl/LayoutConvert.h"

#include <algorithm>
#include <iterator>

#include "vcl/LayoutError.h"

namespace vcl {

// Quotes, backslashes, line breaks and tabs become two-character escapes, so a quote inside the
// value cannot end the text early.
std::string LayoutConvert<std::string>::Text(const std::string& value) {
  std::string text = "\"";
  for (const char c : value) {
    switch (c) {
      case '"':
        text += "\\\"";
        break;
      case '\\':
        text += "\\\\";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\r':
        text += "\\r";
        break;
      case '\t':
        text += "\\t";
        break;
      default:
        text += c;
    }
  }
  return text + "\"";
}

// A setting the group leaves out keeps the value of a fresh TFont.
TFont LayoutConvert<TFont>::Read(const LayoutValue& value) {
  TFont font;
  for (const auto& setting : value.AsGroup("a font group { Name = ... Height = ... }")) {
    const auto& v = setting.Value;
    if (setting.Name == "Name") {
      font.Name = v.AsString();
      if (font.Name.empty()) {
        v.Fail("a font needs a face name");
      }
    } else if (setting.Name == "Height") {
      font.Height = v.AsInt(-MaxFontHeight, MaxFontHeight);
      // The range spans both signs and so lets 0 through, which is refused here.
      if (font.Height == 0) {
        v.Fail("a font height cannot be 0");
      }
    } else if (setting.Name == "Color") {
      font.Color = LayoutConvert<TColor>::Read(v);
    } else if (setting.Name == "Charset") {
      font.Charset = LayoutConvert<TFontCharset>::Read(v);
    } else if (setting.Name == "Style") {
      // The set is the whole style: a flag it does not list ends up off.
      font.Style = {};
      for (const auto& style : v.AsSet()) {
        const auto* member =
            std::find_if(std::begin(FontStyleNames), std::end(FontStyleNames),
                         [&style](const auto& named) { return named.first == style; });
        if (member == std::end(FontStyleNames)) {
          v.Fail("unknown font style \"" + style + "\"");
        }
        font.Style.*(member->second) = true;
      }
    } else {
      // The name is at fault, so the error points at the setting, not at its value.
      throw ELayoutError(setting.Pos.Line, setting.Pos.Column,
                         "unknown font setting \"" + setting.Name + "\"");
    }
  }
  return font;
}

std::string LayoutConvert<TFont>::Text(const TFont& font) {
  std::string styles;
  for (const auto& [name, member] : FontStyleNames) {
    // The separator goes before every style but the first; with none set the result is "Style =
    // []".
    if (font.Style.*member) {
      styles += (styles.empty() ? "" : ", ") + std::string(name);
    }
  }
  return "{ Charset = " + LayoutConvert<TFontCharset>::Text(font.Charset) +
         "  Color = " + LayoutConvert<TColor>::Text(font.Color) +
         "  Height = " + std::to_string(font.Height) +
         "  Name = " + LayoutConvert<std::string>::Text(font.Name) + "  Style = [" + styles + "] }";
}

}  // namespace vcl
