#pragma once
// What assistive technology sees of a form: the graphic items its client surface draws become
// accessible children of the surface (static text, or buttons with a press action when they can
// be clicked), and clickable panels become buttons too.

namespace vcl::native {

class ClientSurface;
class GraphicItem;

// Installs the accessibility factory for the layer's widgets; safe to call more than once.
void InstallAccessibility();

// An item's name or value changed: tells assistive technology that listens.
void GraphicNameChanged(const ClientSurface& surface, const GraphicItem& item);

}  // namespace vcl::native
