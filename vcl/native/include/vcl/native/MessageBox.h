#pragma once
// The modal message box with one "OK" button that is both default and cancel, centred on the
// screen. The application's other windows take no input while it is open but go on painting.

#include <string_view>

namespace vcl::native {

enum class MessageIcon { None, Stop };

void RunMessageBox(std::string_view title, std::string_view text, MessageIcon icon);

}  // namespace vcl::native
