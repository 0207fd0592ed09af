#pragma once
// What assistive technology sees of a form: a window (frame) whose graphic items, drawn by its
// client surface, are accessible children of the surface (static text, buttons, or check boxes
// for what is on or off), clickable panels buttons or check boxes too, and read-only text boxes
// text that can be read and selected but not written. Captions name the boxes they label.

// Only this module knows the widgets: they announce their changes through the toolkit's own
// accessibility updates, or, for the items a surface draws, through the surface's item observer.

namespace vcl::native {

// Installs the accessibility factory for the layer's widgets; safe to call more than once.
void InstallAccessibility();

}  // namespace vcl::native
