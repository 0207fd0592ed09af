/*
 * A text box that leaves its text and read-only flag to the native edit and ties its height to its
 * font. Changes of bounds and of font both end in AdjustHeight, so a height set from outside does
 * not last.
 */
#include "vcl/TEdit.h"

#include "vcl/PropertyTable.h"
#include "vcl/native/NativeEdit.h"
#include "vcl/native/NativeFont.h"

namespace vcl {
namespace {

// A box is as high as its font's line plus its border and margins.
constexpr int EditChrome = 8;

native::NativeEdit& Native(const TEdit& edit) {
  return static_cast<native::NativeEdit&>(edit.Handle());
}

}  // namespace

TEdit::TEdit(TComponent* Owner) : TWinControl(Owner) {
  SetHandle(native::NativeEdit::Create());
  // Also ends colour inheritance, so a later change of the form's colour leaves the box as it is.
  SetColor(clWindow);
}

std::string TEdit::Text() const {
  return Native(*this).Text();
}

void TEdit::SetText(const std::string& text) {
  Native(*this).SetText(text);
}

bool TEdit::ReadOnly() const {
  return Native(*this).ReadOnly();
}

void TEdit::SetReadOnly(bool readOnly) {
  Native(*this).SetReadOnly(readOnly);
}

void TEdit::BoundsChanged(const TRect& old) {
  TWinControl::BoundsChanged(old);
  AdjustHeight();
}

void TEdit::FontChanged() {
  TWinControl::FontChanged();
  AdjustHeight();
}

void TEdit::AdjustHeight() {
  const int height = FontHandle().LineHeight() + EditChrome;
  // Setting the height leads back here through BoundsChanged; this test ends the recursion. With a
  // 13-pixel line, a requested height of 30 becomes 21, and the second pass finds nothing to do.
  if (Height() != height) {
    SetHeight(height);
  }
}

const PropertyTable& TEdit::Properties() const {
  static const PropertyTable table(&TWinControl::Properties(),
                                   {
                                       Property("Text", &TEdit::Text, &TEdit::SetText),
                                       Property("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly),
                                   });
  return table;
}

}  // namespace vcl
