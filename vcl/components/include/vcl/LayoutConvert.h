#pragma once
// How a property's value is read from a layout and written back as layout text, by the value's
// type. Enumerations (colours and cursors among them) use the name table beside their type.

#include <concepts>
#include <cstdio>
#include <string>
#include <type_traits>

#include "vcl/LayoutValue.h"
#include "vcl/TFont.h"

namespace vcl {

// The numbers an int property accepts.
struct IntRange {
  int Min;
  int Max;
};

template <class V>
struct LayoutConvert;

template <>
struct LayoutConvert<int> {
  static int Read(const LayoutValue& value, IntRange range) {
    return value.AsInt(range.Min, range.Max);
  }
  static std::string Text(int value) { return std::to_string(value); }
};

template <>
struct LayoutConvert<bool> {
  static bool Read(const LayoutValue& value) { return value.AsBool(); }
  static std::string Text(bool value) { return value ? "true" : "false"; }
};

template <>
struct LayoutConvert<std::string> {
  static std::string Read(const LayoutValue& value) { return value.AsString(); }
  static std::string Text(const std::string& value);
};

template <class E>
requires std::is_enum_v<E>
struct LayoutConvert<E> {
  static E Read(const LayoutValue& value) { return value.AsEnum<E>(EnumNames(E{})); }
  static std::string Text(E value) {
    if (const auto name = NameOfValue<E>(EnumNames(E{}), value)) {
      return std::string(*name);
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
  }
};

template <>
struct LayoutConvert<TFont> {
  static TFont Read(const LayoutValue& value);
  static std::string Text(const TFont& font);
};

}  // namespace vcl
