#pragma once
// The program's main icon, read without the toolkit's image plugins: loading one probes every
// plugin Qt has, which costs more than the rest of the window's controls together.

#include <QIcon>

namespace vcl::native {

// The main icon from the XPM text in the executable's resource MAINICON; a null icon where there
// is none.
QIcon MainIcon();

}  // namespace vcl::native
