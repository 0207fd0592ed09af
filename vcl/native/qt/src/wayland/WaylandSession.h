#pragma once
// What differs where the program's windows are a Wayland client's surfaces: the compositor places
// them, may leave the frame to the toolkit, and tells no client when an interactive resize ends.

namespace vcl::native {

// Whether the toolkit shows the windows on a Wayland display (not on X, Xwayland included).
bool OnWayland();

// The width the toolkit's own frame (drawn where the compositor leaves the frame to the client)
// needs beside a title to show it whole: it centres the title over the whole width and cuts it
// short at its minimise, maximise and close buttons, which it always draws, on the right. Zero
// where the windows are not Wayland surfaces.
int QtFrameRoomBesideTitle();

}  // namespace vcl::native
