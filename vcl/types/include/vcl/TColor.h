#pragma once
// The colour type of the rules and the widget layer. Plain value, no toolkit behind it:
// either an RGB colour with red in the low byte, or a system colour (top bit set, index in the
// low byte) that the widget layer looks up in the desktop's current theme.

#include <array>
#include <cstdint>
#include <ostream>
#include <span>

#include "vcl/NameTable.h"

namespace vcl {

enum class TColor : std::uint32_t {};

inline constexpr std::uint32_t SystemColorFlag = 0x80000000U;

constexpr TColor RGBColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return TColor{static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8U) |
                (static_cast<std::uint32_t>(blue) << 16U)};
}
constexpr TColor SystemColor(std::uint8_t index) {
  return TColor{SystemColorFlag | index};
}
constexpr bool IsSystemColor(TColor color) {
  return (static_cast<std::uint32_t>(color) & SystemColorFlag) != 0;
}
constexpr std::uint8_t SystemColorIndex(TColor color) {
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(color) & 0xFFU);
}
constexpr std::uint8_t RedOf(TColor color) {
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(color) & 0xFFU);
}
constexpr std::uint8_t GreenOf(TColor color) {
  return static_cast<std::uint8_t>((static_cast<std::uint32_t>(color) >> 8U) & 0xFFU);
}
constexpr std::uint8_t BlueOf(TColor color) {
  return static_cast<std::uint8_t>((static_cast<std::uint32_t>(color) >> 16U) & 0xFFU);
}

inline constexpr TColor clBlack = RGBColor(0, 0, 0);
inline constexpr TColor clWhite = RGBColor(255, 255, 255);
inline constexpr TColor clLime = RGBColor(0, 255, 0);
// No colour at all, where a colour may be left out.
inline constexpr TColor clNone = TColor{0x1FFFFFFFU};

// System colours by their classic indices.
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);  // the dark, outer shadow of a 3-D edge
inline constexpr TColor cl3DLight = SystemColor(22);     // the light face inside a 3-D edge

// The colours a layout may name.
inline constexpr auto ColorNames =
    std::to_array<NamedValue<TColor>>({{"clBtnFace", clBtnFace},
                                       {"clWindow", clWindow},
                                       {"clWindowText", clWindowText},
                                       {"clBtnHighlight", clBtnHighlight},
                                       {"clBtnShadow", clBtnShadow},
                                       {"cl3DDkShadow", cl3DDkShadow},
                                       {"cl3DLight", cl3DLight},
                                       {"clBtnText", clBtnText},
                                       {"clHighlight", clHighlight},
                                       {"clHighlightText", clHighlightText},
                                       {"clLime", clLime},
                                       {"clNone", clNone},
                                       {"clBlack", clBlack},
                                       {"clWhite", clWhite}});
constexpr std::span<const NamedValue<TColor>> EnumNames(TColor /*type*/) {
  return ColorNames;
}

inline std::ostream& operator<<(std::ostream& out, TColor color) {
  const auto flags = out.flags();
  out << "0x" << std::hex << static_cast<std::uint32_t>(color);
  out.flags(flags);
  return out;
}

}  // namespace vcl
