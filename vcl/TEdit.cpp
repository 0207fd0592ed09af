/*
 * Wraps a native edit box whose text and read-only state are kept in the widget. Its height is not
 * free: each change of bounds or appearance ends in AdjustHeight, which derives it from the font
 * and overrides any height asked for.
 */
#include "vcl/TEdit.h"

#include "vcl/PropertyTable.h"
#include "vcl/native/EditWidget.h"
#include "vcl/native/QtConvert.h"

namespace vcl {
namespace {

// A box is as high as its font's line plus its border and margins.
constexpr int EditChrome = 8;

native::EditWidget& Native(const TEdit& edit) {
  return *static_cast<native::EditWidget*>(edit.Widget());
}

}  // namespace

TEdit::TEdit(TComponent* Owner) : TWinControl(Owner) {
  // The widget must be set before the colour, because SetColor can call AppearanceChanged, which
  // uses it.
  SetWidget(std::make_unique<native::EditWidget>());
  SetColor(clWindow);
}

std::string TEdit::Text() const {
  return native::ToStdString(Native(*this).text());
}

// Equal text is not sent to the widget, so assigning the same text again leaves its editing state
// untouched.
void TEdit::SetText(const std::string& text) {
  const QString value = native::ToQString(text);
  if (Native(*this).text() != value) {
    Native(*this).setText(value);
  }
}

bool TEdit::ReadOnly() const {
  return Native(*this).isReadOnly();
}

void TEdit::SetReadOnly(bool readOnly) {
  Native(*this).setReadOnly(readOnly);
}

void TEdit::BoundsChanged(const TRect& old) {
  TWinControl::BoundsChanged(old);
  AdjustHeight();
}

void TEdit::AppearanceChanged() {
  TWinControl::AppearanceChanged();
  auto& edit = Native(*this);
  QPalette p = edit.palette();
  const QColor base = native::ToQColor(Color(), p);
  const QColor text = native::ToQColor(Font().Color, p);
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Base, base);
    p.setColor(group, QPalette::Text, text);
  }
  // While the window is inactive the selection is not shown.
  for (const auto group : {QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Highlight, base);
    p.setColor(group, QPalette::HighlightedText, text);
  }
  edit.setPalette(p);
  AdjustHeight();
}

// A line height of 13 gives 13 + 8 = 21, so a layout's Height = 40 becomes 21. SetBounds leads
// back here through BoundsChanged, and the second pass finds the height right and stops.
void TEdit::AdjustHeight() {
  const int height = native::LineHeight(Font()) + EditChrome;
  if (Height() != height) {
    SetBounds({Left(), Top(), Width(), height});
  }
}

const PropertyTable& TEdit::Properties() const {
  static const PropertyTable table(
      &TWinControl::Properties(),
      {
          PropertyTable::Property<TEdit>("Text", [](TEdit& c, const LayoutValue& v,
                                                    LoadContext&) { c.SetText(v.AsString()); }),
          PropertyTable::Property<TEdit>(
              "ReadOnly",
              [](TEdit& c, const LayoutValue& v, LoadContext&) { c.SetReadOnly(v.AsBool()); }),
      });
  return table;
}

}  // namespace vcl
