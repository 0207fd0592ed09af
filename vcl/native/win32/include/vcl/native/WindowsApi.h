#pragma once
// The Windows API, as the floor includes it: <windows.h> defines DEFAULT_CHARSET as a macro, which
// would rewrite the layer's own TFontCharset::DEFAULT_CHARSET; the floor names GDI's by this one.

#include <windows.h>

#ifdef DEFAULT_CHARSET
#undef DEFAULT_CHARSET
#endif

namespace vcl::native {

inline constexpr BYTE GdiDefaultCharset = 1;

}  // namespace vcl::native
