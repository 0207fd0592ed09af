/*
 * Turns one parsed layout value into the C++ type a property setter needs, or throws ELayoutError
 * carrying the value's line and column. Numbers, strings, names and font groups have their kind
 * checked first, while booleans, colours and cursors are looked up in a list of accepted names.
 * AsFont applies the other readers to the settings of its group, so an error inside a font is
 * reported at the inner value.
 */
#include "vcl/LayoutValue.h"

#include "vcl/LayoutError.h"

namespace vcl {
namespace {

std::string_view KindName(LayoutValue::Kind kind) {
  switch (kind) {
    case LayoutValue::Kind::Number:
      return "a number";
    case LayoutValue::Kind::String:
      return "a string";
    case LayoutValue::Kind::Identifier:
      return "a name";
    case LayoutValue::Kind::Set:
      return "a set";
    case LayoutValue::Kind::Group:
      return "a group";
  }
  return "?";
}

}  // namespace

void LayoutValue::Fail(const std::string& problem) const {
  throw ELayoutError(pos.Line, pos.Column, problem);
}

// Pairs the caller's wording with the kind found: a string given for a number reads "expected a
// number, found a string".
void LayoutValue::Expect(Kind wanted, std::string_view what) const {
  if (kind != wanted) {
    Fail("expected " + std::string(what) + ", found " + std::string(KindName(kind)));
  }
}

// Both ends are allowed. The range is tested before the cast, so narrowing to int cannot change
// the number: with 0 .. 32767, 32767 passes and -5 throws.
int LayoutValue::AsInt(int min, int max) const {
  Expect(Kind::Number, "a number");
  if (number < min || number > max) {
    Fail(std::to_string(number) + " is outside " + std::to_string(min) + " .. " +
         std::to_string(max));
  }
  return static_cast<int>(number);
}

bool LayoutValue::AsBool() const {
  return AsEnum<bool>({{"true", true}, {"false", false}});
}

const std::string& LayoutValue::AsString() const {
  Expect(Kind::String, "a string");
  return text;
}

const std::string& LayoutValue::AsIdentifier() const {
  Expect(Kind::Identifier, "a name");
  return text;
}

TColor LayoutValue::AsColor() const {
  return AsEnum<TColor>({{"clBtnFace", clBtnFace},
                         {"clWindow", clWindow},
                         {"clWindowText", clWindowText},
                         {"clBtnHighlight", clBtnHighlight},
                         {"clBtnShadow", clBtnShadow},
                         {"clBtnText", clBtnText},
                         {"clHighlight", clHighlight},
                         {"clHighlightText", clHighlightText},
                         {"clLime", clLime},
                         {"clBlack", clBlack},
                         {"clWhite", clWhite}});
}

TCursor LayoutValue::AsCursor() const {
  return AsEnum<TCursor>({{"crDefault", TCursor::crDefault},
                          {"crArrow", TCursor::crArrow},
                          {"crHandPoint", TCursor::crHandPoint}});
}

// Starts from TFont's defaults and overwrites what the group names: an empty group gives the
// default font, and Height = -13 alone keeps the default face. Settings are applied in order, so a
// later one of the same name wins.
TFont LayoutValue::AsFont() const {
  Expect(Kind::Group, "a font group { Name = ... Height = ... }");
  TFont font;
  for (const auto& setting : group) {
    const auto& value = setting.Value;
    if (setting.Name == "Name") {
      font.Name = value.AsString();
      if (font.Name.empty()) {
        value.Fail("a font needs a face name");
      }
    } else if (setting.Name == "Height") {
      font.Height = value.AsInt(-1000, 1000);
      // Zero lies inside the range passed to AsInt, so it needs its own test.
      if (font.Height == 0) {
        value.Fail("a font height cannot be 0");
      }
    } else if (setting.Name == "Color") {
      font.Color = value.AsColor();
    } else if (setting.Name == "Charset") {
      font.Charset =
          value.AsEnum<TFontCharset>({{"DEFAULT_CHARSET", TFontCharset::DEFAULT_CHARSET}});
    } else if (setting.Name == "Style") {
      value.Expect(Kind::Set, "a set of styles");
      // Drops flags left by an earlier Style in the same group, so sets replace each other instead
      // of adding up.
      font.Style = {};
      for (const auto& style : value.items) {
        if (style == "fsBold") {
          font.Style.Bold = true;
        } else if (style == "fsItalic") {
          font.Style.Italic = true;
        } else if (style == "fsUnderline") {
          font.Style.Underline = true;
        } else if (style == "fsStrikeOut") {
          font.Style.StrikeOut = true;
        } else {
          value.Fail("unknown font style \"" + style + "\"");
        }
      }
    } else {
      // Reported at the setting's name, because the name is wrong here and not the value.
      throw ELayoutError(setting.Pos.Line, setting.Pos.Column,
                         "unknown font setting \"" + setting.Name + "\"");
    }
  }
  return font;
}

}  // namespace vcl
