// The layout reader on in-memory texts: what it builds, and where it reports what is wrong.
#include <gtest/gtest.h>

#include "vcl/LayoutError.h"
#include "vcl/LayoutReader.h"

namespace {

using vcl::ELayoutError;
using vcl::LayoutValue;
using vcl::ReadLayout;

TEST(LayoutReader, ReadsObjectsPropertiesAndEveryKindOfValue) {
  const auto root = ReadLayout(R"(# a comment
TForm1 Form1 {
  Caption = "Lu\"m\\o\tr\r\nka"  # trailing comment
  Left = -12
  Cursor = crHandPoint
  Font = { Height = -16  Style = [fsBold, fsItalic] }
  Empty = []
  TLabel Label1 { Caption = "Привет" }
  TMainMenu Menu { TMenuItem Item { } }
})");
  EXPECT_EQ(root.ClassName, "TForm1");
  EXPECT_EQ(root.Name, "Form1");
  EXPECT_EQ(root.Pos.Line, 2);
  EXPECT_EQ(root.Pos.Column, 1);
  // ASSERT rather than EXPECT, since the indexing below would run past the end of a shorter list.
  ASSERT_EQ(root.Properties.size(), 5U);
  EXPECT_EQ(root.Properties[0].Name, "Caption");
  EXPECT_EQ(root.Properties[0].Value.kind, LayoutValue::Kind::String);
  // Each escape in the layout becomes one character: quote, backslash, tab, carriage return and
  // line feed.
  EXPECT_EQ(root.Properties[0].Value.text, "Lu\"m\\o\tr\r\nka");
  EXPECT_EQ(root.Properties[1].Value.number, -12);
  EXPECT_EQ(root.Properties[1].Pos.Line, 4);
  EXPECT_EQ(root.Properties[1].Pos.Column, 3);
  EXPECT_EQ(root.Properties[2].Value.kind, LayoutValue::Kind::Identifier);
  EXPECT_EQ(root.Properties[2].Value.text, "crHandPoint");
  const auto& font = root.Properties[3].Value;
  ASSERT_EQ(font.kind, LayoutValue::Kind::Group);
  ASSERT_EQ(font.group.size(), 2U);
  EXPECT_EQ(font.group[1].Value.items, (std::vector<std::string>{"fsBold", "fsItalic"}));
  // Empty brackets are a valid value and give a set without members.
  EXPECT_TRUE(root.Properties[4].Value.items.empty());
  ASSERT_EQ(root.Children.size(), 2U);
  EXPECT_EQ(root.Children[0].Properties[0].Value.text, "Привет");
  EXPECT_EQ(root.Children[1].Children[0].Name, "Item");
}

// One refused text with the expected position, counted from 1. The text is a C string and ends at
// its first NUL, so a NUL inside a layout has a test of its own below.
struct BadLayout {
  const char* name;
  const char* text;
  int line;
  int column;
  const char* problem;  // a part of the message
};

class BadLayouts : public testing::TestWithParam<BadLayout> {};

// Checks position and message together, since a text could also be refused for a reason other than
// the one its row is about.
TEST_P(BadLayouts, AreRejectedWithLineAndColumn) {
  const auto& bad = GetParam();
  try {
    (void)ReadLayout(bad.text);
    FAIL() << "accepted: " << bad.text;
  } catch (const ELayoutError& error) {
    EXPECT_EQ(error.Line(), bad.line) << error.what();
    EXPECT_EQ(error.Column(), bad.column) << error.what();
    EXPECT_NE(std::string(error.what()).find(bad.problem), std::string::npos) << error.what();
    const std::string where =
        "line " + std::to_string(bad.line) + ", column " + std::to_string(bad.column) + ": ";
    // rfind with start 0 can match only at the very beginning, so the message has to open with the
    // position.
    EXPECT_EQ(std::string(error.what()).rfind(where, 0), 0U) << error.what();
  }
}

// The position is where the reader notices the problem. An unclosed string is reported at its
// opening quote, as in StringAtEnd at column 26, but a bad escape at the character after the
// backslash, column 29. A number out of range is reported at its first digit, column 23, and
// "12ab" at the "a", column 25. A missing brace shows at the next token, and text that ends too
// early at its end, after the last line break. The last argument names each test after its row, so
// row names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Reader, BadLayouts,
    testing::Values(
        BadLayout{"Empty", "", 1, 1, "expected the class name"},
        BadLayout{"OnlyComment", "# nothing\n", 2, 1, "expected the class name"},
        BadLayout{"NoName", "TForm1 {", 1, 8, "expected an object name"},
        BadLayout{"NoBrace", "TForm1 Form1\n  Caption = \"x\"", 2, 3, "expected \"{\""},
        BadLayout{"Unclosed", "TForm1 Form1 {\n  Left = 1\n", 3, 1, "the end of the text"},
        BadLayout{"TrailingText", "TForm1 Form1 { }\nextra", 2, 1, "after the window"},
        BadLayout{"MissingValue", "TForm1 Form1 {\n  Left = }", 2, 10, "expected a value"},
        BadLayout{"StrayCharacter", "TForm1 Form1 {\n  Left = 1;\n}", 2, 11,
                  "unexpected character ';'"},
        BadLayout{"UnclosedString", "TForm1 Form1 {\n  Caption = \"abc\n}", 2, 13,
                  "string not closed"},
        BadLayout{"StringAtEnd", "TForm1 Form1 { Caption = \"ab", 1, 26, "string not closed"},
        BadLayout{"BadEscape", "TForm1 Form1 { Caption = \"a\\q\" }", 1, 29, "unknown escape"},
        BadLayout{"InvalidUtf8", "TForm1 Form1 { Caption = \"a\xC3(\" }", 1, 28, "not valid UTF-8"},
        BadLayout{"OverlongUtf8", "TForm1 Form1 { Caption = \"\xC0\xAF\" }", 1, 27,
                  "not valid UTF-8"},
        BadLayout{"ControlInString", "TForm1 Form1 { Caption = \"a\x01\" }", 1, 28,
                  "control character"},
        BadLayout{"NumberTooBig", "TForm1 Form1 { Left = 99999999999999999999 }", 1, 23,
                  "out of range"},
        BadLayout{"MalformedNumber", "TForm1 Form1 { Left = 12ab }", 1, 25, "malformed number"},
        BadLayout{"LoneMinus", "TForm1 Form1 { Left = - }", 1, 23, "unexpected character '-'"},
        BadLayout{"PropertyTwice", "TForm1 Form1 {\n  Left = 1\n  Left = 2\n}", 3, 3, "set twice"},
        BadLayout{"SetWithoutComma", "TForm1 Form1 { S = [a b] }", 1, 23, "expected \",\""},
        BadLayout{"SetOfNumbers", "TForm1 Form1 { S = [1] }", 1, 21, "expected a set member"},
        BadLayout{"GroupSettingTwice", "TForm1 Form1 { F = { H = 1 H = 2 } }", 1, 28,
                  "given twice"}),
    [](const testing::TestParamInfo<BadLayout>& row) { return std::string(row.param.name); });

TEST(LayoutReader, RejectsNulBytesInsideTheText) {
  // The explicit length keeps the NUL and the brace after it: 14 characters up to the opening
  // brace, the NUL as the 15th and the closing brace as the 16th. Without it the string would stop
  // before the NUL.
  const std::string text("TForm1 Form1 {\0}", 16);
  try {
    (void)ReadLayout(text);
    FAIL();
  } catch (const ELayoutError& error) {
    EXPECT_EQ(error.Line(), 1);
    EXPECT_EQ(error.Column(), 15);
  }
}

TEST(LayoutReader, RefusesNestingDeeperThanAnyWindowNeeds) {
  std::string objects = "T A {";
  for (int i = 0; i < 100; ++i) {
    objects += " T A {";
  }
  EXPECT_THROW((void)ReadLayout(objects), ELayoutError);
  // Groups nest as values inside a single property, with no object in between, so they are a
  // second way to go deep besides nested objects.
  std::string groups = "T A { F = ";
  for (int i = 0; i < 100000; ++i) {
    groups += "{ G = ";
  }
  EXPECT_THROW((void)ReadLayout(groups), ELayoutError);
}

}  // namespace
