#pragma once
// One modal message box with a single "OK" button; the application's other windows take no input
// while it is open but go on painting.

#include <string>

namespace vcl::native {

enum class MessageIcon { None, Stop };

void RunMessageBox(const std::string& title, const std::string& text, MessageIcon icon);

}  // namespace vcl::native
