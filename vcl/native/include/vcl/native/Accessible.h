#pragma once
// What assistive technology is told about a control that has no native window of its own.

#include <string>

namespace vcl::native {

// Whether it is a button or static text follows from whether it can be clicked.
struct AccessibleDescription {
  std::string Name;         // what it is and what it shows
  std::string Description;  // what it is
  std::string Value;        // what it shows
};

}  // namespace vcl::native
