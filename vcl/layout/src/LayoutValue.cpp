/*
 * Gives typed access to a parsed layout value. Each accessor checks the kind before it hands out
 * the matching field, and a mismatch throws ELayoutError at the value's own place in the text.
 * Strings, sets and groups are returned by reference, so they last only as long as the value.
 */
#include "vcl/LayoutValue.h"

#include <array>

#include "vcl/LayoutError.h"

namespace vcl {
namespace {

std::string_view KindName(LayoutValue::Kind kind) {
  switch (kind) {
    case LayoutValue::Kind::Number:
      return "a number";
    case LayoutValue::Kind::String:
      return "a string";
    case LayoutValue::Kind::Identifier:
      return "a name";
    case LayoutValue::Kind::Set:
      return "a set";
    case LayoutValue::Kind::Group:
      return "a group";
  }
  return "?";
}

}  // namespace

void LayoutValue::Fail(const std::string& problem) const {
  throw ELayoutError(pos.Line, pos.Column, problem);
}

void LayoutValue::Expect(Kind wanted, std::string_view what) const {
  if (kind != wanted) {
    Fail("expected " + std::string(what) + ", found " + std::string(KindName(kind)));
  }
}

int LayoutValue::AsInt(int min, int max) const {
  Expect(Kind::Number, "a number");
  // Compared in 64 bits before narrowing, so a huge number cannot wrap into the range. Both ends
  // are allowed: with 0 and 32767, 32768 fails.
  if (number < min || number > max) {
    Fail(std::to_string(number) + " is outside " + std::to_string(min) + " .. " +
         std::to_string(max));
  }
  return static_cast<int>(number);
}

bool LayoutValue::AsBool() const {
  static constexpr auto Booleans =
      std::to_array<NamedValue<bool>>({{"true", true}, {"false", false}});
  // Booleans are plain names in the text, so the number 1 and the quoted string "true" both fail
  // the kind check.
  return AsEnum<bool>(Booleans);
}

const std::string& LayoutValue::AsString() const {
  Expect(Kind::String, "a string");
  return text;
}

const std::string& LayoutValue::AsIdentifier() const {
  Expect(Kind::Identifier, "a name");
  return text;
}

const std::vector<std::string>& LayoutValue::AsSet() const {
  Expect(Kind::Set, "a set [ ... ]");
  return items;
}

const std::vector<LayoutProperty>& LayoutValue::AsGroup(std::string_view what) const {
  Expect(Kind::Group, what);
  return group;
}

}  // namespace vcl
