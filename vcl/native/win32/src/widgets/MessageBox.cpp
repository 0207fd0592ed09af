#include "vcl/native/MessageBox.h"

#include "vcl/native/WindowsApi.h"

#include "text/WideText.h"
#include "widgets/FormWindow.h"

namespace vcl::native {

void RunMessageBox(std::string_view title, std::string_view text, MessageIcon icon) {
  // Owned by the program's active form, which the box disables while it is open; with none, the
  // box is task-modal, so that no window of the program takes input meanwhile.
  HWND owner = GetActiveWindow();
  if (owner != nullptr && !IsFormWindow(owner)) {
    owner = nullptr;
  }
  UINT style = MB_OK | MB_SETFOREGROUND;
  if (icon == MessageIcon::Stop) {
    style |= MB_ICONSTOP;
  }
  if (owner == nullptr) {
    style |= MB_TASKMODAL;
  }
  const std::wstring wideTitle = Wide(title);
  const std::wstring wideText = Wide(text);
  MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(), style);
}

}  // namespace vcl::native
