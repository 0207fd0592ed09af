#pragma once
// What assistive technology sees of a form: a window (frame) whose graphic items, drawn by its
// client surface, are accessible children of the surface (static text, buttons, or check boxes
// for what is on or off), clickable panels buttons or check boxes too, and read-only text boxes
// text that can be read and selected but not written. Captions name the boxes they label.

class QWidget;

namespace vcl::native {

class ClientSurface;
class GraphicItem;

// Installs the accessibility factory for the layer's widgets; safe to call more than once.
void InstallAccessibility();

// An item's name, value or checked state changed: tells assistive technology that listens.
void GraphicNameChanged(const ClientSurface& surface, const GraphicItem& item);
// A widget that is on or off changed between the two: tells assistive technology.
void CheckedChanged(QWidget& widget);

}  // namespace vcl::native
