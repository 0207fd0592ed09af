#pragma once
// A TFont made into a GDI font, with its line height measured once.

#include "vcl/native/WindowsApi.h"

#include "vcl/TFont.h"
#include "vcl/native/NativeFont.h"

namespace vcl::native {

struct NativeFont::Impl {
  explicit Impl(const TFont& font);
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  Impl(Impl&&) = delete;
  Impl& operator=(Impl&&) = delete;
  ~Impl();

  HFONT font = nullptr;
  int lineHeight = 0;
};

// Text as labels draw it: one line, tabs expanded, "&" underlining the next letter.
inline constexpr UINT LabelTextFormat = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_EXPANDTABS;

}  // namespace vcl::native
