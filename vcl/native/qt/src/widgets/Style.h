#pragma once
// The toolkit's Fusion style, with the few pictures it would read from image files at start-up
// drawn instead: reading one probes every image plugin Qt has, which costs more than the rest of
// the window's controls together.

namespace vcl::native {

// Installs the style on the application.
void UseLayerStyle();

}  // namespace vcl::native
