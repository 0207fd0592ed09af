/*
 * Shows a plain message box without an icon under the application's title; Application must
 * already exist.
 */
#include "vcl/Dialogs.h"

#include "vcl/TApplication.h"
#include "vcl/native/MessageBox.h"

namespace vcl {

void ShowMessage(const std::string& text) {
  native::RunMessageBox(Application->Title(), text, native::MessageIcon::None);
}

}  // namespace vcl
