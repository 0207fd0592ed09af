#pragma once
// A rectangle and a size in pixels.

namespace vcl {

struct TSize {
  int Width = 0;
  int Height = 0;
  friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;

  [[nodiscard]] constexpr bool Empty() const { return Width <= 0 || Height <= 0; }
  [[nodiscard]] constexpr bool Contains(int x, int y) const {
    return x >= Left && y >= Top && x - Left < Width && y - Top < Height;
  }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// value * multiplier / divisor rounded to the nearest, as layouts are scaled; no overflow on the
// way for any int arguments (the result is assumed to fit).
constexpr int MulDiv(int value, int multiplier, int divisor) {
  const long long product = static_cast<long long>(value) * multiplier;
  const long long half = divisor / 2;
  return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

}  // namespace vcl
