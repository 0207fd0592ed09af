#pragma once
// What the program asks of the platform outside any window.

#include <string>
#include <string_view>

namespace vcl::native {

// The full file name of the running executable (argv0 if it cannot be found).
std::string ExecutablePath(const char* argv0);
// `text` with every character lower-cased, by characters, not bytes.
std::string LowerCase(std::string_view text);
// The characters that end a folder's name in a file name ("/", and "\\" on Windows).
std::string_view FolderSeparators();
// The screen's density in pixels per inch, as the program's coordinates count it: 96 where the
// platform scales everything for the program.
int ScreenPixelsPerInch();

}  // namespace vcl::native
