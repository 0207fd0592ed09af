#pragma once
// A font and its metrics, made together once.

#include <QFont>
#include <QFontMetrics>

#include "vcl/native/NativeFont.h"

namespace vcl::native {

struct NativeFont::Impl {
  explicit Impl(const QFont& made) : font(made), metrics(made) {}
  QFont font;
  QFontMetrics metrics;
};

}  // namespace vcl::native
