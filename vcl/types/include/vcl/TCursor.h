#pragma once
// Mouse pointer shapes a control can ask for.

#include <array>
#include <span>

#include "vcl/NameTable.h"

namespace vcl {

enum class TCursor : int { crDefault = 0, crArrow = -2, crHandPoint = -21 };

inline constexpr auto CursorNames =
    std::to_array<NamedValue<TCursor>>({{"crDefault", TCursor::crDefault},
                                        {"crArrow", TCursor::crArrow},
                                        {"crHandPoint", TCursor::crHandPoint}});
constexpr std::span<const NamedValue<TCursor>> EnumNames(TCursor /*type*/) {
  return CursorNames;
}

}  // namespace vcl
