#pragma once
// A font made ready for drawing and measuring. Made once per font a control shows and kept until
// that font changes: building one is far dearer than using it.

#include <memory>
#include <string_view>

#include "vcl/TFont.h"
#include "vcl/TRect.h"

namespace vcl::native {

class NativeFont {
 public:
  explicit NativeFont(const TFont& font);
  NativeFont(const NativeFont&) = delete;
  NativeFont& operator=(const NativeFont&) = delete;
  NativeFont(NativeFont&& other) noexcept;
  NativeFont& operator=(NativeFont&& other) noexcept;
  ~NativeFont();

  // The extent of a caption as a label draws it; an empty caption measures as one space.
  [[nodiscard]] TSize TextExtent(std::string_view text) const;
  // The height of one line of text, at the screen's density.
  [[nodiscard]] int LineHeight() const;

  struct Impl;
  [[nodiscard]] const Impl& Get() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace vcl::native
