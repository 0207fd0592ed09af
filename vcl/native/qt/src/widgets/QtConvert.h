#pragma once
// Conversions between the layer's value types and Qt's.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "vcl/TColor.h"
#include "vcl/TCursor.h"
#include "vcl/TFont.h"
#include "vcl/TRect.h"

namespace vcl::native {

// A system colour comes from `palette`, the theme's current colours; any other is a fixed RGB.
QColor ToQColor(TColor color, const QPalette& palette);
QFont ToQFont(const TFont& font);
Qt::CursorShape ToQtCursor(TCursor cursor);

inline QRect ToQRect(const TRect& r) {
  return {r.Left, r.Top, r.Width, r.Height};
}
inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ToStdString(const QString& text) {
  return text.toStdString();
}

// Text as labels draw it: one line, tabs expanded, "&" marking an underlined letter.
constexpr int LabelTextFlags =
    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextShowMnemonic;

}  // namespace vcl::native
