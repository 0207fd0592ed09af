#pragma once
// A window's IAccessible for Microsoft Active Accessibility (WM_GETOBJECT, OBJID_CLIENT): Windows'
// standard object for the window, with its child windows, and beside them the window's
// windowless items as simple elements (child ids after the child windows'); for a window the
// floor describes itself, that description.

#include "vcl/native/WindowsApi.h"

namespace vcl::native {

class AccessibleSource;

// Owns one reference to the accessible object, made when first asked for. Assistive technology
// may hold it longer than the window lives: once the owner goes, it answers that it is gone.
class WindowAccessible {
 public:
  WindowAccessible(HWND window, AccessibleSource& source);
  WindowAccessible(const WindowAccessible&) = delete;
  WindowAccessible& operator=(const WindowAccessible&) = delete;
  WindowAccessible(WindowAccessible&&) = delete;
  WindowAccessible& operator=(WindowAccessible&&) = delete;
  ~WindowAccessible();

  // The answer to WM_GETOBJECT.
  LRESULT Answer(WPARAM wParam, LPARAM lParam);
  // Tells listeners that item `index` (or the window itself) changed its name or state.
  void ItemChanged(std::size_t index) const;
  void SelfChanged() const;

 private:
  class Object;
  HWND window_;
  AccessibleSource& source_;
  Object* object_ = nullptr;
};

}  // namespace vcl::native
