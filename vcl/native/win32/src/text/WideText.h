#pragma once
// The program's texts are UTF-8; Windows takes and gives UTF-16.

#include <string>
#include <string_view>

namespace vcl::native {

std::wstring Wide(std::string_view text);
std::string Narrow(std::wstring_view text);

}  // namespace vcl::native
