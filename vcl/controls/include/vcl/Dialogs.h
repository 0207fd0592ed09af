#pragma once
// The simple modal message box: the text, no icon, one "OK" button that is both default and cancel,
// titled with the application title, centred on the screen. Returns when it is dismissed.

#include <string>

namespace vcl {

void ShowMessage(const std::string& text);

}  // namespace vcl
