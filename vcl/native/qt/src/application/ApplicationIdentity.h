#pragma once
// The application title, as the native part uses it: failure reports are titled with it, and a
// form's window carries it as the name that window lists and minimised windows show.

#include <string>

namespace vcl::native {

void SetApplicationTitle(std::string title);
[[nodiscard]] const std::string& ApplicationTitle();

}  // namespace vcl::native
