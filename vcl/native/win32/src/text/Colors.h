#pragma once
// The layer's colours as GDI takes them: an RGB colour is already laid out as a COLORREF (red in
// the low byte), and the system colours' indices are Windows' own, so they follow the theme.

#include "vcl/native/WindowsApi.h"

#include "vcl/TColor.h"

namespace vcl::native {

COLORREF ToColorRef(TColor color);
// A brush of that colour, owned here (the system's own brush for a system colour): never deleted
// by the caller.
HBRUSH BrushOf(TColor color);

}  // namespace vcl::native
