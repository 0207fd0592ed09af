#pragma once
// The faces the toolkit sees, chosen before it starts. Qt-facing: for the start-up and for tests
// that compare the window drawn either way.

#include <string>

namespace vcl::native {

// Where the faces the program draws are found on Debian (fonts-dejavu-core).
inline constexpr const char* DefaultFontDirectory = "/usr/share/fonts/truetype/dejavu";
// Before the toolkit starts: have it see only the faces the windows draw (DejaVu Sans and its
// bold, standing for "MS Sans Serif"), with the system's and the user's rendering settings
// (hinting, antialiasing, subpixel order), instead of reading the whole system font
// configuration, which is most of the start-up's work. Where the faces are not found in
// `fontDirectory`, or they lack the letters of a language the user reads (Chinese, Japanese,
// Korean: the toolkit's own texts, a box's context menu, are in it), nothing changes and the
// system configuration is read as usual. Returns whether the program's own configuration was
// taken.
bool UseStartupFonts(const std::string& fontDirectory = DefaultFontDirectory);

}  // namespace vcl::native
