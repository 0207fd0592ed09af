/*
 * Turns eight captions into decimal, hexadecimal and binary texts, and a single caption into its
 * toggled text or its colour. CodeTexts computes the numbers from IsSet's zeros and ones, while
 * its binary text joins the captions unchanged, so the two can disagree for unusual captions.
 * Captions 1, 0, 1, 0, 0, 1, 0, 1 give nibbles 10 and 5, hence "165", "0xA5" and "0b10100101".
 */
#include "rules/SegmentCode.h"

#include <stdexcept>

namespace rules {
namespace {

constexpr std::string_view SetCaption = "1";

int IsSet(std::string_view caption) {
  return caption == SetCaption ? 1 : 0;
}

int Nibble(std::string_view c1, std::string_view c2, std::string_view c3, std::string_view c4) {
  return 8 * IsSet(c1) + 4 * IsSet(c2) + 2 * IsSet(c3) + IsSet(c4);
}

}  // namespace

std::string ToggleCaption(std::string_view caption) {
  // Everything except "0" toggles to "0", including an empty text or "2".
  return caption == "0" ? std::string(SetCaption) : std::string(ClearCaption);
}

CodeTextsResult CodeTexts(const CellCaptions& captions) {
  const auto& c = captions;
  const int high = Nibble(c[0], c[1], c[2], c[3]);
  const int low = Nibble(c[4], c[5], c[6], c[7]);
  const int value = 128 * IsSet(c[0]) + 64 * IsSet(c[1]) + 32 * IsSet(c[2]) + 16 * IsSet(c[3]) +
                    8 * IsSet(c[4]) + 4 * IsSet(c[5]) + 2 * IsSet(c[6]) + IsSet(c[7]);

  CodeTextsResult result;
  result.Decimal = std::to_string(value);
  result.Hexadecimal = "0x" + NibbleDigit(high) + NibbleDigit(low);
  result.Binary = "0b";
  for (const auto& caption : captions) {
    result.Binary += caption;
  }
  return result;
}

std::string NibbleDigit(int n) {
  static constexpr std::string_view Digits = "0123456789ABCDEF";
  // Checked while n is still signed; the cast below would turn a negative n into a huge index.
  if (n < 0 || n >= static_cast<int>(Digits.size())) {
    throw std::out_of_range("NibbleDigit: " + std::to_string(n) + " is not in 0..15");
  }
  // Not braced: {1, digit} would be two characters.
  // NOLINTNEXTLINE(modernize-return-braced-init-list)
  return std::string(1, Digits[static_cast<std::size_t>(n)]);
}

TColor SegmentColor(std::string_view caption) {
  return caption == SetCaption ? vcl::clLime : vcl::clBtnFace;
}

}  // namespace rules
