#pragma once
// Reads the text form of a layout into a tree of objects. The format, one object:
//
//   TLabel Label1 {
//     Left = 208                 # numbers, optionally negative
//     Caption = "0"              # UTF-8 strings with \" \\ \n \r \t escapes
//     Cursor = crHandPoint       # identifiers: enum values, colours, handlers, component names
//     Font = { Height = -16  Style = [fsBold] }   # groups and sets
//     TPanel Panel1 { ... }      # nested objects
//   }
//
// '#' starts a comment to the end of the line. Any deviation is an ELayoutError with line and
// column; nothing is skipped.

#include <string_view>

#include "vcl/LayoutValue.h"

namespace vcl {

LayoutObject ReadLayout(std::string_view text);

}  // namespace vcl
