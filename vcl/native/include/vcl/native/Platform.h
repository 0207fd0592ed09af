#pragma once
// What the program asks of the platform outside any window.

#include <string>
#include <string_view>

namespace vcl::native {

// The full file name of the running executable (argv0 if it cannot be found).
std::string ExecutablePath(const char* argv0);
// `text` with every character lower-cased, by characters, not bytes.
std::string LowerCase(std::string_view text);

}  // namespace vcl::native
