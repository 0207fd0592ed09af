#pragma once
// What a form's native window asks of the form it shows. The native part calls these inside its
// failure guard, at the moment the window system delivers the event.

namespace vcl::native {

class FormHost {
 public:
  virtual ~FormHost() = default;

  // One paint of the client area: runs before the graphic items are drawn over it.
  virtual void Paint() = 0;
  // The window became the active one.
  virtual void Activated() = 0;
  // A close request: the close box, Alt+F4, the system menu, the taskbar, or the window being
  // destroyed by another program. The window stays as it is; the form decides.
  virtual void CloseRequested() = 0;
  // Where the window system leaves the scaling to the program: the density (`pixelsPerInch`) of
  // the screen the window stands on, told when it first shows and whenever it changes. The form
  // lays itself out for it.
  virtual void DensityChanged(int pixelsPerInch) = 0;
};

}  // namespace vcl::native
