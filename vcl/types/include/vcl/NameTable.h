#pragma once
// Values of a type by the names a layout writes them with, looked up either way. A value type
// keeps its table beside itself (EnumNames, found by argument-dependent lookup), so that a new
// colour or cursor is added in one place and every reader of names follows.

#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace vcl {

template <class T>
using NamedValue = std::pair<std::string_view, T>;

template <class T>
constexpr std::optional<T> ValueByName(std::span<const NamedValue<T>> table,
                                       std::string_view name) {
  for (const auto& [candidate, value] : table) {
    if (candidate == name) {
      return value;
    }
  }
  return std::nullopt;
}

template <class T>
constexpr std::optional<std::string_view> NameOfValue(std::span<const NamedValue<T>> table,
                                                      const T& value) {
  for (const auto& [name, candidate] : table) {
    if (candidate == value) {
      return name;
    }
  }
  return std::nullopt;
}

}  // namespace vcl
