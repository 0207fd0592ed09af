// The segment code rules, checked against tables and against independent arithmetic.
#include <gtest/gtest.h>

#include <bitset>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rules/SegmentCode.h"

namespace {

using rules::CellCaptions;
using rules::CodeTexts;
using rules::NibbleDigit;
using rules::SegmentColor;
using rules::ToggleCaption;
using vcl::clBtnFace;
using vcl::clLime;

// The first character goes to the first cell. A text shorter than eight characters makes at()
// throw std::out_of_range.
CellCaptions FromBits(std::string_view bits) {
  CellCaptions captions;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    captions.at(i) = std::string(1, bits.at(i));
  }
  return captions;
}

// The button face colour has its top bit set and 15 in its low byte, which is the index the test
// expects back. Three different channel values show that no accessor returns another channel's
// byte.
TEST(ColorEncoding, LimeAndButtonFaceHaveTheirNumericValues) {
  EXPECT_EQ(static_cast<std::uint32_t>(clLime), 0x00FF00U);
  EXPECT_EQ(static_cast<std::uint32_t>(clBtnFace), 0x8000000FU);
  EXPECT_TRUE(vcl::IsSystemColor(clBtnFace));
  EXPECT_EQ(vcl::SystemColorIndex(clBtnFace), 15);
  EXPECT_FALSE(vcl::IsSystemColor(clLime));
  EXPECT_EQ(vcl::RedOf(vcl::RGBColor(1, 2, 3)), 1);
  EXPECT_EQ(vcl::GreenOf(vcl::RGBColor(1, 2, 3)), 2);
  EXPECT_EQ(vcl::BlueOf(vcl::RGBColor(1, 2, 3)), 3);
}

// Known bytes: the independent glyph table, plus the edge cases it has no glyph for.
struct KnownByte {
  // Ends up in the GoogleTest name of the case, so it must be unique and free of punctuation.
  std::string name;
  std::string segments;  // the lit segments, A to H
  std::string decimal;
  std::string hexadecimal;
  std::string binary;
};

std::vector<KnownByte> KnownByteTable() {
  std::vector<KnownByte> rows = {{"AllClear", "", "0", "0x00", "0b00000000"},
                                 {"OnlyFirstCell", "A", "128", "0x80", "0b10000000"},
                                 {"HighNibbleTenIsCapitalA", "AC", "160", "0xA0", "0b10100000"}};
  // The glyph table was drawn up independently of this program.
  std::ifstream table(LUMORKA_GLYPHS_TSV);
  // If the file cannot be opened, the loop never runs and only the three fixed rows are returned;
  // the size test below turns that into a failure.
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line.front() == '#' || line.starts_with("glyph\t")) {
      continue;
    }
    std::istringstream fields(line);
    KnownByte row;
    std::string glyph;
    // Extraction splits at any white space, so a row needs all five fields filled: an empty one
    // would shift the later values to the left.
    fields >> glyph >> row.segments >> row.decimal >> row.hexadecimal >> row.binary;
    row.name = "Glyph";
    for (const char c : glyph) {
      // Point and minus are spelled out because test names cannot contain them; a glyph written
      // "8." becomes "Glyph8Point".
      row.name += c == '.'   ? std::string("Point")
                  : c == '-' ? std::string("Minus")
                             : std::string(1, c);
    }
    rows.push_back(row);
  }
  return rows;
}

class KnownBytes : public testing::TestWithParam<KnownByte> {};

// Works backwards from the lit segments to the captions. "AC" sets cells 0 and 2, so the value is
// 128 + 32 = 160 and the high nibble is 10, giving "0xA0".
TEST_P(KnownBytes, GiveTheirTextsAndColours) {
  const auto& expected = GetParam();
  CellCaptions captions;
  captions.fill("0");
  for (const char segment : expected.segments) {
    captions.at(static_cast<std::size_t>(segment - 'A')) = "1";
  }
  const auto texts = CodeTexts(captions);
  EXPECT_EQ(texts.Decimal, expected.decimal);
  EXPECT_EQ(texts.Hexadecimal, expected.hexadecimal);
  EXPECT_EQ(texts.Binary, expected.binary);
  for (std::size_t i = 0; i < captions.size(); ++i) {
    EXPECT_EQ(SegmentColor(captions.at(i)), captions.at(i) == "1" ? clLime : clBtnFace)
        << "segment " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, KnownBytes, testing::ValuesIn(KnownByteTable()),
                         [](const testing::TestParamInfo<KnownByte>& row) {
                           // Without this function the cases would be named by index, and a
                           // failure would not tell which glyph it concerns.
                           return row.param.name;
                         });

TEST(KnownByteTable, IncludesEveryGlyphOfTheIndependentTable) {
  // 16 digits, 8 with its point, the point and the minus sign.
  EXPECT_EQ(KnownByteTable().size(), 3U + 19U) << "cannot read " << LUMORKA_GLYPHS_TSV;
}

// Every combination against printf and std::bitset, so that no weight or nibble digit can hide.
TEST(CodeTexts, AllByteValuesMatchIndependentFormatting) {
  for (unsigned value = 0; value < 256; ++value) {
    // The bitset writes bit 7 first, which matches the order of the cells: 160 becomes "10100000".
    const std::string bits = std::bitset<8>(value).to_string();
    const auto texts = CodeTexts(FromBits(bits));
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", value);
    // ASSERT ends the test at the first wrong value, so one broken weight does not report a
    // failure for every byte that uses it.
    ASSERT_EQ(texts.Decimal, std::to_string(value)) << bits;
    ASSERT_EQ(texts.Hexadecimal, hex) << bits;
    ASSERT_EQ(texts.Binary, "0b" + bits) << bits;
  }
}

TEST(NibbleDigit, DigitsThenCapitalLettersAndNothingOutside) {
  const char* expected[] = {"0", "1", "2", "3", "4", "5", "6", "7",
                            "8", "9", "A", "B", "C", "D", "E", "F"};
  for (int n = 0; n < 16; ++n) {
    EXPECT_EQ(NibbleDigit(n), expected[n]);
  }
  // -1 and 16 are the nearest values outside the range, so a bound that is off by one shows up
  // here.
  EXPECT_THROW(NibbleDigit(-1), std::out_of_range);
  EXPECT_THROW(NibbleDigit(16), std::out_of_range);
}

// Captions that the window never writes: toggle tests for "0", the outputs test for "1".
struct OddCaption {
  // The toggled text and the set flag are separate expectations because one does not follow from
  // the other: "0" and "2" are both unset, yet they toggle to "1" and "0".
  const char* name;
  const char* caption;
  const char* toggled;
  bool set;
};

class OddCaptions : public testing::TestWithParam<OddCaption> {};

// Runs one caption through toggling, colour and all three texts. With "2" the cell adds nothing to
// the number, so the decimal text is "0", but the binary text still shows it as "0b00020000".
TEST_P(OddCaptions, AreComparedAsWholeTexts) {
  const auto& odd = GetParam();
  EXPECT_EQ(ToggleCaption(odd.caption), odd.toggled);
  EXPECT_EQ(SegmentColor(odd.caption), odd.set ? clLime : clBtnFace);

  // In cell 4 (weight 16, high nibble 1) among clear cells.
  CellCaptions captions = FromBits("00000000");
  captions.at(3) = odd.caption;
  const auto texts = CodeTexts(captions);
  EXPECT_EQ(texts.Decimal, odd.set ? "16" : "0");
  EXPECT_EQ(texts.Hexadecimal, odd.set ? "0x10" : "0x00");
  EXPECT_EQ(texts.Binary, std::string("0b000") + odd.caption + "0000");
}

// The Cyrillic letter is two bytes in UTF-8, so this list also covers a caption that looks like
// one character but is longer as a string.
INSTANTIATE_TEST_SUITE_P(
    Captions, OddCaptions,
    testing::Values(
        OddCaption{"Zero", "0", "1", false}, OddCaption{"One", "1", "0", true},
        OddCaption{"Empty", "", "0", false}, OddCaption{"Two", "2", "0", false},
        OddCaption{"LeadingSpace", " 1", "0", false}, OddCaption{"TrailingSpace", "1 ", "0", false},
        OddCaption{"LeadingZero", "01", "0", false}, OddCaption{"CapitalI", "I", "0", false},
        OddCaption{"SpaceZero", " 0", "0", false}, OddCaption{"LetterO", "O", "0", false},
        OddCaption{"CyrillicO", "\xD0\x9E", "0", false}),
    [](const testing::TestParamInfo<OddCaption>& row) { return std::string(row.param.name); });

// The prefix's two characters and the seven remaining captions make nine; an empty cell is
// skipped, not padded with a zero.
TEST(CodeTexts, EmptyCaptionMakesTheBinaryTextNineCharacters) {
  CellCaptions captions = FromBits("00000000");
  captions.at(3).clear();
  const auto texts = CodeTexts(captions);
  EXPECT_EQ(texts.Binary, "0b0000000");
  EXPECT_EQ(texts.Binary.size(), 9U);
}

// Two toggles must lead back to the start, which holds only if the reset text is one that toggling
// itself produces.
TEST(ClearCaption, IsZeroAndTogglesToOne) {
  EXPECT_EQ(rules::ClearCaption, "0");
  EXPECT_EQ(ToggleCaption(rules::ClearCaption), "1");
  EXPECT_EQ(ToggleCaption(ToggleCaption(rules::ClearCaption)), rules::ClearCaption);
}

}  // namespace
