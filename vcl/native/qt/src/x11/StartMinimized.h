#pragma once
// Shows a top-level window minimised from the start, without activating it: it asks the window
// manager to take it in iconic (ICCCM's initial state), so that it never shows or paints before
// it is first restored. With no window manager there is no minimised state, and it shows
// normally.

class QWidget;

namespace vcl::native {

void ShowMinimizedWithoutActivation(QWidget& window);

}  // namespace vcl::native
