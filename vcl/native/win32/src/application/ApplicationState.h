#pragma once
// What the floor knows of the application above it: its title, which titles every message box,
// and who is told of the session's end.

#include <string>
#include <string_view>

namespace vcl::native {

class ApplicationHost;

const std::string& ApplicationTitle();
void SetApplicationTitle(std::string_view title);

// The application object above; null until it has one.
ApplicationHost* CurrentHost();
void SetCurrentHost(ApplicationHost* host);

}  // namespace vcl::native
