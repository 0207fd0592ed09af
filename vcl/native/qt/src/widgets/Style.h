#pragma once
// The toolkit's Fusion style, with the few pictures it would read from image files at start-up
// drawn instead: reading one probes every image plugin Qt has, which costs more than the rest of
// the window's controls together.

#include <QIcon>

namespace vcl::native {

// Installs the style on the application.
void UseLayerStyle();

// The program's main icon from the XPM text in the executable's resource MAINICON, decoded
// without the image plugins; a null icon where there is none.
QIcon MainIcon();

}  // namespace vcl::native
