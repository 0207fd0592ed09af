#pragma once
// Shows a top-level window minimised from the start, without activating it: mapped without
// taking the focus, and minimised the moment it is on the screen.

class QWidget;

namespace vcl::native {

void ShowMinimizedWithoutActivation(QWidget& window);

}  // namespace vcl::native
