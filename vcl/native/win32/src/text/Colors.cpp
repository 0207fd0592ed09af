/*
 * Turns the layer's colours into GDI values and brushes. System colours are looked up anew on each
 * call, while the others share a cache keyed by COLORREF, whose destructor deletes the brushes.
 */
#include "text/Colors.h"

#include <map>

namespace vcl::native {
namespace {

// The solid brushes made so far, one per colour, kept until the program ends.
class SolidBrushes {
 public:
  SolidBrushes() = default;
  SolidBrushes(const SolidBrushes&) = delete;
  SolidBrushes& operator=(const SolidBrushes&) = delete;
  SolidBrushes(SolidBrushes&&) = delete;
  SolidBrushes& operator=(SolidBrushes&&) = delete;
  ~SolidBrushes() {
    for (const auto& [color, brush] : brushes_) {
      DeleteObject(brush);
    }
  }

  HBRUSH Of(COLORREF color) {
    // One step both looks up and inserts: a second request for the same colour finds added false
    // and gets the existing brush.
    auto [at, added] = brushes_.try_emplace(color, nullptr);
    if (added) {
      at->second = CreateSolidBrush(color);
    }
    return at->second;
  }

 private:
  std::map<COLORREF, HBRUSH> brushes_;
};

}  // namespace

COLORREF ToColorRef(TColor color) {
  if (IsSystemColor(color)) {
    return GetSysColor(SystemColorIndex(color));
  }
  return RGB(RedOf(color), GreenOf(color), BlueOf(color));
}

HBRUSH BrushOf(TColor color) {
  if (IsSystemColor(color)) {
    // Windows gives null for an index it does not support; the cache below then supplies the
    // brush.
    if (HBRUSH system = GetSysColorBrush(SystemColorIndex(color)); system != nullptr) {
      return system;
    }
  }
  static SolidBrushes brushes;
  return brushes.Of(ToColorRef(color));
}

}  // namespace vcl::native
