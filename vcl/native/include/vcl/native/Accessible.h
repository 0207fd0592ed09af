#pragma once
// What assistive technology is told about a control that has no native window of its own.

#include <string>

namespace vcl::native {

class NativeControl;

// Whether it is a button or static text follows from whether it can be clicked.
struct AccessibleDescription {
  std::string Name;         // what it is, and what it shows unless its checked state tells
  std::string Description;  // what it is
  std::string Value;        // what it shows
  // A control that is on or off (a bit cell): a check box that assistive technology can toggle.
  bool Toggle = false;
  bool Checked = false;
  // The control this one is the caption of, if any.
  const NativeControl* LabelFor = nullptr;
};

}  // namespace vcl::native
