#pragma once
// What assistive technology sees of the form: the labels the client surface draws become
// accessible children of it (static text, or buttons with a press action when they can be
// clicked), and clickable panels become buttons too.

namespace vcl {
class TLabel;
}

namespace vcl::native {

// Installs the accessibility factory for the layer's widgets; safe to call more than once.
void InstallAccessibility();

// A label's caption changed: tells assistive technology that listens.
void LabelCaptionChanged(const TLabel& label);

}  // namespace vcl::native
