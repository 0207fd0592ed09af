#pragma once
// The parsed form of a layout: objects with their properties and nested objects, every piece
// carrying its place in the text so that a bad value can be reported where it stands.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/NameTable.h"

namespace vcl {

struct SourcePos {
  int Line = 1;
  int Column = 1;
};

struct LayoutProperty;

class LayoutValue {
 public:
  enum class Kind { Number, String, Identifier, Set, Group };

  Kind kind = Kind::Number;
  SourcePos pos;
  std::int64_t number = 0;
  std::string text;                   // a string's contents or an identifier
  std::vector<std::string> items;     // the members of a set
  std::vector<LayoutProperty> group;  // a nested group of settings (a font)

  // The value as one of the plain kinds; each throws ELayoutError at this value's place.
  [[nodiscard]] int AsInt(int min, int max) const;
  [[nodiscard]] bool AsBool() const;
  [[nodiscard]] const std::string& AsString() const;
  [[nodiscard]] const std::string& AsIdentifier() const;
  [[nodiscard]] const std::vector<std::string>& AsSet() const;
  [[nodiscard]] const std::vector<LayoutProperty>& AsGroup(std::string_view what) const;

  // One of the names in `table`, as its value.
  template <class E>
  [[nodiscard]] E AsEnum(std::span<const NamedValue<E>> table) const {
    const auto& name = AsIdentifier();
    if (const auto value = ValueByName(table, name)) {
      return *value;
    }
    Fail("unknown value \"" + name + "\"");
  }

  [[noreturn]] void Fail(const std::string& problem) const;

 private:
  void Expect(Kind wanted, std::string_view what) const;
};

struct LayoutProperty {
  std::string Name;
  SourcePos Pos;
  LayoutValue Value;
};

struct LayoutObject {
  std::string ClassName;
  std::string Name;
  SourcePos Pos;
  std::vector<LayoutProperty> Properties;
  std::vector<LayoutObject> Children;
};

}  // namespace vcl
