#include "widgets/QtConvert.h"

#include <algorithm>

namespace vcl::native {

QColor ToQColor(TColor color, const QPalette& palette) {
  if (!IsSystemColor(color)) {
    return {RedOf(color), GreenOf(color), BlueOf(color)};
  }
  switch (color) {
    case clBtnFace:
      return palette.color(QPalette::Active, QPalette::Button);
    case clWindow:
      return palette.color(QPalette::Active, QPalette::Base);
    case clWindowText:
      return palette.color(QPalette::Active, QPalette::WindowText);
    case clBtnHighlight:
      return palette.color(QPalette::Active, QPalette::Light);
    case clBtnShadow:
      return palette.color(QPalette::Active, QPalette::Dark);
    case cl3DDkShadow:
      return palette.color(QPalette::Active, QPalette::Shadow);
    case cl3DLight:
      return palette.color(QPalette::Active, QPalette::Midlight);
    case clBtnText:
      return palette.color(QPalette::Active, QPalette::ButtonText);
    case clHighlight:
      return palette.color(QPalette::Active, QPalette::Highlight);
    case clHighlightText:
      return palette.color(QPalette::Active, QPalette::HighlightedText);
    default:
      return palette.color(QPalette::Active, QPalette::Window);
  }
}

QFont ToQFont(const TFont& font) {
  // "MS Sans Serif" is drawn with DejaVu Sans, which has the nearest line heights at its sizes.
  // Named directly, so that the font machinery never goes looking for the missing face.
  QFont result(font.Name == "MS Sans Serif" ? QStringLiteral("DejaVu Sans") : ToQString(font.Name));
  // A negative height is the character height without internal leading, which is Qt's pixel size;
  // a positive one includes the leading, roughly a fifth of it.
  const int pixels = font.Height < 0 ? -font.Height : std::max(1, font.Height * 4 / 5);
  result.setPixelSize(pixels);
  result.setBold(font.Style.Bold);
  result.setItalic(font.Style.Italic);
  result.setUnderline(font.Style.Underline);
  result.setStrikeOut(font.Style.StrikeOut);
  return result;
}

Qt::CursorShape ToQtCursor(TCursor cursor) {
  return cursor == TCursor::crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

}  // namespace vcl::native
