#pragma once
// The segment code rules: pure functions from the eight bit-cell captions to the three code texts
// and the segment colours, and from a caption to its toggled value. No state, no user interface.
//
// A caption is a text. A cell is set only when its caption is exactly "1"; toggling tests for
// exactly "0". Nothing here parses a caption as a number.

#include <array>
#include <string>
#include <string_view>

#include "vcl/TColor.h"

namespace rules {

using vcl::TColor;

// Written into every cell by the reset command.
inline constexpr std::string_view ClearCaption = "0";

// Cell captions c1..c8, most significant bit first.
using CellCaptions = std::array<std::string, 8>;

struct CodeTextsResult {
  std::string Decimal;      // "0" .. "255"
  std::string Hexadecimal;  // "0x00" .. "0xFF"
  std::string Binary;       // "0b" and the eight captions as they stand
};

std::string ToggleCaption(std::string_view caption);
CodeTextsResult CodeTexts(const CellCaptions& captions);
// n must be 0..15; anything else is a programming error and throws std::out_of_range.
std::string NibbleDigit(int n);
TColor SegmentColor(std::string_view caption);

}  // namespace rules
