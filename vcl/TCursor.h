#pragma once
// Mouse pointer shapes a control can ask for.

namespace vcl {

enum class TCursor : int { crDefault = 0, crArrow = -2, crHandPoint = -21 };

}  // namespace vcl
