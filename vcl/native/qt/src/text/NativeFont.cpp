/*
 * Measures text with a toolkit font and its metrics, built once per object.
 */
#include "vcl/native/NativeFont.h"

#include <QFontMetrics>

#include "text/NativeFontImpl.h"
#include "widgets/QtConvert.h"

namespace vcl::native {

NativeFont::NativeFont(const TFont& font) : impl_(std::make_unique<Impl>(ToQFont(font))) {}
// Defaulted here, where Impl is complete, as unique_ptr needs to delete it.
NativeFont::NativeFont(NativeFont&&) noexcept = default;
NativeFont& NativeFont::operator=(NativeFont&&) noexcept = default;
NativeFont::~NativeFont() = default;

TSize NativeFont::TextExtent(std::string_view text) const {
  // Empty text is measured as one space, so it keeps a line's height.
  const QString measured = text.empty() ? QStringLiteral(" ") : ToQString(text);
  const QSize size = impl_->metrics.size(LabelTextFlags, measured);
  return {size.width(), size.height()};
}

int NativeFont::LineHeight() const {
  return impl_->metrics.height();
}

}  // namespace vcl::native
